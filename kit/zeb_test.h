/*
 * zeb-test: the frames kit for games made with zeb.
 *
 * A game linked with this library (CMake target zeb::test, pkg-config
 * zeb-test) meets SDL's clock, event queue and present through the kit: the
 * link options that come with the library route every SDL_GetTicks,
 * SDL_PollEvent, SDL_Flip and SDL_Delay call of the game and of zeb, and
 * the game's screenswap calls, through it, so the game's source does not change and
 * need not include this header.  The run is driven by the environment (docs/TESTING.md has the whole story):
 *
 *   ZEB_FRAMES_SCRIPT  the script to replay: pad, keys, joystick buttons, a
 *                      window close and, from a recording, clock readings
 *   ZEB_FRAMES_LOG     "<frame from 1> <FNV-1a 64 of the pixels>" per frame
 *   ZEB_FRAMES_DUMP    every presented frame, run-length coded
 *   ZEB_FRAMES_LIMIT   frames allowed (default 20000; recording: none unless set)
 *   ZEB_FRAMES_RECORD  record the player on the real desktop into a script
 *   ZEB_FRAMES_DRAW_MS milliseconds of virtual clock every frame takes to draw
 *
 * Without ZEB_FRAMES_RECORD the run is headless (SDL's dummy video and
 * audio drivers unless SDL_VIDEODRIVER or SDL_AUDIODRIVER are set) and the
 * clock is virtual: 0 at the first reading, 1 ms more at each.
 */
#ifndef ZEB_TEST_H
#define ZEB_TEST_H

#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Exit status of a run that would present more frames than the limit. */
#define ZEB_TEST_STATUS_LIMIT 3
/* Exit status of a run whose script does not open or has a bad line. */
#define ZEB_TEST_STATUS_SCRIPT 4

/* Frames presented so far. */
long zeb_test_frames(void);
/* FNV-1a 64 of a 16-bit surface's pixels as the frame log writes it: each
 * pixel's low byte then its high byte, row by row; 0 for a null surface. */
unsigned long long zeb_test_hash(const SDL_Surface *s);

#ifdef __cplusplus
}
#endif

#endif
