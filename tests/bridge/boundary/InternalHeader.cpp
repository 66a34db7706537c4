// Must not compile with the module's include path: the adaptor's tasks are its own business.
#include "nidaqmx/mxTask.h"
