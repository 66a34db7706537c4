/* The host's extension-module interface.
 *
 * A module is a shared library that exports zubFunction. The host calls it on the caller's
 * thread with nlhs outputs requested (room for at least one in plhs, every slot NULL on entry)
 * and the nrhs inputs, which the module must not modify or free.
 *
 * zubErrMsgIdAndTxt abandons the call by unwinding it as a C++ exception, so a module must be
 * built with unwind tables (C++ by default, C with -fexceptions) and must not catch what it does
 * not know. The arrays the module created during the call are freed by the host. */
#ifndef ZUB_H
#define ZUB_H

#include "host/zy.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Ends the running call with an error: identifier (colon-separated, for example
 * "comm:module:Reason") and a printf-style message. Does not return. */
__attribute__((noreturn, format(printf, 2, 3))) void zubErrMsgIdAndTxt(const char* identifier,
                                                                       const char* format, ...);

/* The entry point every module defines; declared here so that it is exported even when the
 * module hides everything else. */
__attribute__((visibility("default"))) void zubFunction(int nlhs, zyArray* plhs[], int nrhs,
                                                        const zyArray* prhs[]);

typedef void (*zubEntry)(int nlhs, zyArray* plhs[], int nrhs, const zyArray* prhs[]);

#ifdef __cplusplus
}
#endif

#endif
