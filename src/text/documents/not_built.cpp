// Text printers that are not built yet: each traces that it is not built, with its arguments,
// and returns the output file it would write (the text folder followed directly by the name). A
// printer leaves this file when it is built.
#include "app/routines.h"

namespace qz::app {

}  // namespace qz::app
