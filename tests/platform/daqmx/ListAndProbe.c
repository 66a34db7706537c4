/* Lists the devices, creates a task, probes an AI channel's input ranges by walking upward,
 * commits and reads on-demand values, through nothing but the driver's C API. Exits non-zero
 * on any failure. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "NIDAQmx.h"

/* Runs as one straight sequence in which a failed step prints the driver's error text and ends the
   program with 1. Driver statuses pass through check, which treats negative values as failures and
   lets warnings through. The range probe changes the task's limits, so they are set back to 10 V
   either way before the commit and the reads. */
static int check(int32 status, const char* what) {
    if (status >= 0) return 0;
    char text[2048];
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    fprintf(stderr, "%s failed (%d):\n%s\n", what, (int)status, text);
    return 1;
}

static int probeRanges(TaskHandle task, const char* channel, double* highs, int capacity) {
    int found = 0;
    double probe = 1e-6;
    for (;;) {
        /* A request above the largest range is refused, and this is what ends the loop. */
        if (DAQmxSetAIMax(task, channel, probe) == DAQmxErrorInvalidAttributeValue) break;
        if (check(DAQmxSetAIMin(task, channel, -probe), "DAQmxSetAIMin")) return -1;
        double max = 0, min = 0;
        if (check(DAQmxGetAIMax(task, channel, &max), "DAQmxGetAIMax")) return -1;
        if (check(DAQmxGetAIMin(task, channel, &min), "DAQmxGetAIMin")) return -1;
        /* Counting goes on past the capacity, so the caller still learns the real number of
           ranges. */
        if (found < capacity) highs[found] = max;
        ++found;
        printf("  range %g .. %g V\n", min, max);
        /* One percent above the range just found forces the next larger one: 0.1 V leads to 0.101
           V, and 10 V leads to 10.1 V, which is refused. */
        probe = max * 1.01;
    }
    return found;
}

int main(void) {
    /* With no buffer the call returns the size needed. */
    int32 size = DAQmxGetSysDevNames(NULL, 0);
    if (size <= 0) return check(size, "DAQmxGetSysDevNames size");
    char* names = malloc((size_t)size);
    if (!names || check(DAQmxGetSysDevNames(names, (uInt32)size), "DAQmxGetSysDevNames")) return 1;
    printf("devices: %s\n", names);
    if (strncmp(names, "Dev1", 4) != 0) return 1;
    free(names);

    char type[64];
    if (check(DAQmxGetDevProductType("Dev1", type, sizeof type), "DAQmxGetDevProductType"))
        return 1;
    printf("Dev1: %s\n", type);

    TaskHandle task = 0;
    if (check(DAQmxCreateTask("", &task), "DAQmxCreateTask")) return 1;
    if (check(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", NULL, DAQmx_Val_Cfg_Default, -10, 10,
                                       DAQmx_Val_Volts, NULL),
              "DAQmxCreateAIVoltageChan"))
        return 1;
    double highs[16];
    int ranges = probeRanges(task, "Dev1/ai0", highs, 16);
    /* The count is tested first, so highs[6] is read only when seven entries were filled. */
    if (ranges != 7 || highs[0] != 0.1 || highs[6] != 10.0) {
        fprintf(stderr, "expected 7 ranges from 0.1 V to 10 V, found %d\n", ranges);
        return 1;
    }
    if (check(DAQmxSetAIMin(task, "Dev1/ai0", -10), "DAQmxSetAIMin") ||
        check(DAQmxSetAIMax(task, "Dev1/ai0", 10), "DAQmxSetAIMax"))
        return 1;
    if (check(DAQmxTaskControl(task, DAQmx_Val_Task_Commit), "DAQmxTaskControl")) return 1;
    for (int i = 0; i < 3; ++i) {
        double value = 0;
        if (check(DAQmxReadAnalogScalarF64(task, 1.0, &value, NULL), "DAQmxReadAnalogScalarF64"))
            return 1;
        if (value < -10 || value > 10) return 1;
        printf("  read %f V\n", value);
    }
    return check(DAQmxClearTask(task), "DAQmxClearTask");
}
