// The threads of the test process, for tests that show that a run leaves none of its own
// behind. Any thread.
#pragma once

namespace daqtest {

int threadCount();
// The count once it has settled at expected (the kernel lists a joined thread for a few ms
// more, longer on a loaded machine), or the count after 5 s.
int settledThreadCount(int expected);

}  // namespace daqtest
