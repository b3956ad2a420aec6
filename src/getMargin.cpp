// getMargin: writes one margin from the built-in table to standard error and exits.
// Command-line arguments are ignored.

#include "marginReport.hpp"
#include "util/marginMap/marginMap.hpp"

int main() {
  reportMargin(marginMap::Margins);
  return 0;
}
