// Report routines whose reports are not built yet: each traces that it is not built, with the
// arguments it was given, and returns. A routine leaves this file when its report is built.
#include "app/routines.h"

namespace qz::app {

}  // namespace qz::app
