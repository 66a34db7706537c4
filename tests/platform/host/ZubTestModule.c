/* An extension module whose first input picks what it does, for the loader's tests. */
#include "host/zub.h"

/* The caller passes these as a double in the first input, so the numbers must match the enum in
   the test. */
enum Scenario {
    kReturnOutputs = 0, /* every requested output, plus a temporary it drops */
    kFailAfterArrays = 1,
    kReturnInput = 2,
    kReturnTwice = 3,
    kReturnNothing = 4,
};

static zyArray* scalar(double value) {
    zyArray* array = zyCreateDoubleMatrix_700(1, 1, zyREAL);
    *zyGetPr(array) = value;
    return array;
}

void zubFunction(int nlhs, zyArray* plhs[], int nrhs, const zyArray* prhs[]) {
    /* Reporting an error does not return, so prhs[0] is read only when it exists. */
    if (nrhs < 1) zubErrMsgIdAndTxt("test:module:NoScenario", "no scenario given");
    switch ((int)zyGetScalar(prhs[0])) {
        case kReturnOutputs:
            /* Dropped on purpose: the host has to free it after the call. */
            scalar(-1.0);
            plhs[0] = scalar(10.0 * nlhs + nrhs);
            for (int i = 1; i < nlhs; ++i) plhs[i] = scalar(i);
            return;
        case kFailAfterArrays:
            plhs[0] = scalar(1.0);
            scalar(2.0);
            /* Control does not come back from here, so the case needs no break. */
            zubErrMsgIdAndTxt("test:module:Failed", "failed after %d arrays, %s", 2, "as planned");
        case kReturnInput:
            /* The input belongs to the caller, so the host must refuse it as an output. */
            plhs[0] = (zyArray*)prhs[0];
            return;
        case kReturnTwice:
            plhs[0] = scalar(1.0);
            plhs[1] = plhs[0];
            return;
        default:
            return;
    }
}
