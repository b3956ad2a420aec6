# shellcheck shell=bash
# shellcheck disable=SC2034 # the elf_ variables are read by the checks that source this file
# What the package checks (checks/deb, checks/rpm) read in a program's ELF header, with binutils'
# own readelf, whatever the target's is: it reads a program of any processor, and writes the ARM
# float ABI out in words. elf_read PROGRAM NAME (NAME: the program, as the check names it) sets
#   elf_machine, elf_class (ELF32 or ELF64), elf_endian (little or big), elf_flags
#   elf_float   ARM's float ABI: hard where the header's flags say so and the build attributes
#               say floats pass in VFP registers (Tag_ABI_VFP_args), soft where neither does,
#               and mixed where they disagree; empty for other machines
#   elf_mips    a MIPS program's ABI: n32 where its flags say abi2, o64, eabi32 or eabi64 where
#               they name it, else n64 for a 64-bit one and o32 for a 32-bit one; empty otherwise
#   elf_found   all of it, in words
# and fails, saying so, where the file is no ELF program.
elf_read() {
  local program=$1 header vfp_args
  header=$(readelf -hW "$program") || fail "$2 is no ELF program"
  elf_field() { sed -n "s/^ *$1: *//p" <<<"$header"; }
  elf_machine=$(elf_field Machine) elf_class=$(elf_field Class) elf_flags=$(elf_field Flags)
  elf_endian=$(elf_field Data)
  elf_endian=${elf_endian#"2's complement, "}
  elf_endian=${elf_endian% endian}
  elf_found="$elf_machine, $elf_class, $elf_endian endian, flags $elf_flags"
  elf_float='' elf_mips=''
  case $elf_machine in
    ARM)
      vfp_args=$(readelf -AW "$program" | sed -n 's/^ *Tag_ABI_VFP_args: *//p')
      elf_found+=", Tag_ABI_VFP_args: ${vfp_args:-none}"
      elf_float=mixed
      if [[ $elf_flags == *", hard-float ABI"* ]] && [ "$vfp_args" = "VFP registers" ]; then
        elf_float=hard
      elif [[ $elf_flags == *", soft-float ABI"* ]] && [ -z "$vfp_args" ]; then
        elf_float=soft
      fi
      ;;
    MIPS*)
      if [[ $elf_flags == *", abi2"* ]]; then
        elf_mips=n32
      elif [[ $elf_flags =~ ,\ (o64|eabi32|eabi64)(,|$) ]]; then
        elf_mips=${BASH_REMATCH[1]}
      elif [ "$elf_class" = ELF64 ]; then
        elf_mips=n64
      else
        elf_mips=o32
      fi
      elf_found+=", MIPS ABI $elf_mips"
      ;;
  esac
}
