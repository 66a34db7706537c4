// Which task holds which resource of which device: timing engines, AO channels, digital lines
// and terminals driven by exported signals. A line one task reads and another drives is held by
// both, as a DI task reads back what a DO task drives. Guarded by the simulator's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace daqmxsim {

struct Resource {
    std::string name;    // "Dev1/ai", "Dev1/ao0", "Dev1/port0", "Dev1/PFI1"
    bool route = false;  // a terminal an exported signal drives
    // For a port, the lines held, one bit each; any other resource is held whole (0).
    std::uint32_t lines = 0;
    bool read = false;  // lines a DI task reads
};

class Reservations {
  public:
    // All or nothing: DAQmxErrorResourceReserved (or DAQmxErrorResourcesInUseForRoute for a
    // terminal) when another task holds one of them, naming the first one held ("Dev1/ai",
    // "Dev1/port0/line3").
    void reserve(uint32_t owner, const std::vector<Resource>& resources);
    void release(uint32_t owner);
    void clear() { holders_.clear(); }

  private:
    struct Hold {
        uint32_t owner;
        std::uint32_t lines;  // every bit for a resource held whole
        bool read;
    };
    // By resource name. A resource nobody holds keeps its (empty) entry: the names are the
    // devices' own, so their number is bounded, and the next reservation needs no allocation.
    std::map<std::string, std::vector<Hold>, std::less<>> holders_;
};

}  // namespace daqmxsim
