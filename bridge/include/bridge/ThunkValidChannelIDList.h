// Hardware channel IDs in the order they were listed; owned by whoever asked for the list.
// One thread at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/IValidChannelIDList.h"

namespace daqkitthunk {

class ThunkValidChannelIDList : public daqkit::IValidChannelIDList {
  public:
    ThunkValidChannelIDList() = default;
    explicit ThunkValidChannelIDList(std::vector<std::uint32_t> listed) : ids(std::move(listed)) {}

    std::vector<std::uint32_t>& getIds() override { return ids; }
    bool contains(int id) override;
    std::uint32_t getMinId() override;
    std::uint32_t getMaxId() override;
    int size() override { return static_cast<int>(ids.size()); }
    bool isEmpty() override { return ids.empty(); }

  private:
    std::vector<std::uint32_t> ids;
};

}  // namespace daqkitthunk
