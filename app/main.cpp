// The desktop runner: everything lives in the crosshair_runner library so tests can drive it.
#include "crosshair/Runner.h"

int main(int argc, char** argv) { return crosshair::runCrosshair(argc, argv); }
