// Brings the library up once per process, on SDL's dummy drivers unless the
// environment already names others. Used by the library tests and the fuzz
// targets alike.
#ifndef SUPPORT_START_H
#define SUPPORT_START_H

// zeb_start() the first time, nothing after.
void start_once();

#endif
