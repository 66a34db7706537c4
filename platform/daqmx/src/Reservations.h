// Which task holds which resource of which device: timing engines, AO channels, digital lines
// and terminals driven by exported signals. A line one task reads and another drives is held by
// both, as a DI task reads back what a DO task drives. Guarded by the simulator's lock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace daqmxsim {

struct Resource {
    std::string name;    // "Dev1/ai", "Dev1/ao0", "Dev1/port0/line3", "Dev1/PFI1"
    bool route = false;  // a terminal an exported signal drives
    bool read = false;   // a line a DI task reads
};

class Reservations {
  public:
    // All or nothing: DAQmxErrorResourceReserved (or DAQmxErrorResourcesInUseForRoute for a
    // terminal) when another task holds one of them.
    void reserve(uint32_t owner, const std::vector<Resource>& resources);
    void release(uint32_t owner);
    void clear() { holders_.clear(); }

  private:
    std::map<std::pair<std::string, bool>, uint32_t> holders_;  // by name and `read`
};

}  // namespace daqmxsim
