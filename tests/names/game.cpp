// game.c compiled as C++.
#include "game.c"
