# shellcheck shell=bash
# shellcheck disable=SC2034 # what each sets is read by the check that sources it
# What the package checks (checks/deb, checks/tarball) read of a program's ELF header, with
# binutils' own readelf, whatever the target's is: it reads the header of a program of any
# processor, and writes the ARM float ABI out in words. Sourced after scripts/lib.sh.

# elf_header PROGRAM: sets machine, class (ELF32, ELF64), endian (little, big), flags and found,
# the facts in words; fails (status 1) where PROGRAM is no ELF file.
elf_header() {
  local header data
  header=$(readelf -hW "$1" 2>/dev/null) || return 1
  field() { sed -n "s/^ *$1: *//p" <<<"$header"; }
  machine=$(field Machine) class=$(field Class) data=$(field Data) flags=$(field Flags)
  endian=${data##*, }
  endian=${endian% endian}
  found="$machine, $class, $endian endian, flags $flags"
}

# elf_arm_float PROGRAM: after elf_header, sets float (hard, soft or none) from the header's EABI
# flags and vfp_args from the build attributes, where a program that passes floats in VFP
# registers says so (Tag_ABI_VFP_args); adds both to found.
elf_arm_float() {
  vfp_args=$(readelf -AW "$1" | sed -n 's/^ *Tag_ABI_VFP_args: *//p')
  found+=", Tag_ABI_VFP_args: ${vfp_args:-none}"
  float=none
  if [[ $flags == *", hard-float ABI"* ]]; then
    float=hard
  elif [[ $flags == *", soft-float ABI"* ]]; then
    float=soft
  fi
}

# elf_mips_abi: after elf_header, sets mips to the MIPS ABI (n32 where the flags say abi2, o64,
# eabi32 or eabi64 where they say so, n64 for any other 64-bit program, o32 for any other 32-bit
# one), and adds it to found.
elf_mips_abi() {
  if [[ $flags == *", abi2"* ]]; then
    mips=n32
  elif [[ $flags =~ ,\ (o64|eabi32|eabi64)(,|$) ]]; then
    mips=${BASH_REMATCH[1]}
  elif [ "$class" = ELF64 ]; then
    mips=n64
  else
    mips=o32
  fi
  found+=", MIPS ABI $mips"
}
