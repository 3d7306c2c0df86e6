// What only the handheld does: at exit the menu program (gp2xmenu in
// ZEB_MENU_DIR, a CMake cache variable that zeb_library() compiles in)
// replaces the process.
#include "internal.h"

#include <cstdio>
#include <unistd.h>

#ifndef ZEB_MENU_DIR
#define ZEB_MENU_DIR "/usr/gp2x"
#endif

void zeb_handover(void) {
  // exit flushes stdio only after its handlers, zeb_terminate among them,
  // and the exec would drop whatever is still buffered: flush every stream
  // first.
  fflush(NULL);
  // A failed chdir must not stop the exec; a failed exec lets exit go on.
  if (chdir(ZEB_MENU_DIR)) {
  }
  execl(ZEB_MENU_DIR "/gp2xmenu", ZEB_MENU_DIR "/gp2xmenu", (char *)NULL);
}
