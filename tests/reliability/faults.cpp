/*
 * Compares two snapshots of a drive entry by entry and keeps the tally of fault cases. Differences
 * are reported as non-fatal failures, so one run names them all, while the returned bool lets the
 * caller pass the result on to the tally. A global test environment prints the tally after the
 * last test.
 */
#include "faults.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace rel {

bool ExpectSameTree(const Tree& expected, const Tree& actual) {
    bool same = true;
    for (auto& [key, bytes] : expected) {
        auto it = actual.find(key);
        if (it == actual.end()) {
            ADD_FAILURE() << key << " is gone";
            same = false;
        } else if (it->second != bytes) {
            ADD_FAILURE() << key << " changed (" << bytes.size() << " -> " << it->second.size() << " bytes)";
            same = false;
        }
    }
    // The first loop cannot see entries that exist in the actual tree alone; this one finds them.
    for (auto& [key, bytes] : actual)
        if (!expected.count(key)) {
            ADD_FAILURE() << key << " appeared (" << bytes.size() << " bytes)";
            same = false;
        }
    return same;
}

namespace {

int faultsRun = 0, faultsSurvived = 0;

// The figure the lead quotes comes from a run of the whole program.
class FaultFigure : public ::testing::Environment {
  public:
    void TearDown() override {
        // Stays silent when a filter left out the fault cases.
        if (faultsRun > 0)
            std::printf("reliability: %d injected faults survived with nothing lost (%d fault cases run)\n",
                        faultsSurvived, faultsRun);
    }
};

::testing::Environment* const figure = ::testing::AddGlobalTestEnvironment(new FaultFigure);

}  // namespace

void CountFault(bool survived) {
    ++faultsRun;
    if (survived) ++faultsSurvived;
}

}  // namespace rel
