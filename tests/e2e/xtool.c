/* The two things the end-to-end tests need from X that xdotool does not do:
 *   xtool close <window>    asks the window to close the way a window manager
 *                           does, a WM_PROTOCOLS message with WM_DELETE_WINDOW
 *   xtool keycode <keysym>  prints the key code of a key symbol, to press it
 *                           by code: by name xdotool adds Shift to Shift_R */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int closewin(Display *d, Window w) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  /* No event mask: the message goes to the client that made the window. */
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  return 0;
}

static int keycode(Display *d, const char *name) {
  KeySym s = XStringToKeysym(name);
  KeyCode k = s == NoSymbol ? 0 : XKeysymToKeycode(d, s);
  if (!k) {
    fprintf(stderr, "xtool: no key for %s\n", name);
    return 1;
  }
  printf("%d\n", k);
  return 0;
}

int main(int argc, char **argv) {
  if (argc != 3 || (strcmp(argv[1], "close") && strcmp(argv[1], "keycode"))) {
    fprintf(stderr, "usage: xtool close <window> | xtool keycode <keysym>\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xtool: cannot open the display\n");
    return 1;
  }
  int rc = strcmp(argv[1], "close") ? keycode(d, argv[2]) : closewin(d, (Window)strtoul(argv[2], NULL, 0));
  XCloseDisplay(d);
  return rc;
}
