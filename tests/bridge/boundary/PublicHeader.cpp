// Compiles with the module's include path: the adaptor's public headers are in reach.
#include "nidaqmx/AdaptorEntry.h"
#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/AdaptorSettings.h"
