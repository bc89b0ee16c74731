// DOS refusing each kind of file call INSTALL makes, on each path it makes it
// on (opening and reading the user's start files among them): INSTALL ends
// with 0 or with its failure code 2 and says so, nothing of the user's is
// lost or half written, "nothing changed" is said only when nothing did, and
// the next INSTALL without the fault finishes the job.
#include <set>

#include "install_sweep.h"

using namespace rel;

namespace {

class InstallFaults : public InstallSweep {};

// The errors each operation is refused with (ERROR[:AFTER]): not found and
// access denied on open, DOS's read and write faults, also after some bytes
// have moved, a disk write-protected or full.
std::vector<std::string> ErrorsFor(const std::string& op) {
    if (op == "open") return {"2", "5"};
    if (op == "read") return {"30", "5", "30:100"};
    if (op == "write") return {"29", "101:100"};
    if (op == "create") return {"5", "19"};
    if (op == "close") return {"6"};
    return {"5"};
}

// Every operation and path a clean run calls, from its log; both names of
// a rename, so that each file's own rename is refused once.
std::set<std::pair<std::string, std::string>> CallsOf(const std::string& log) {
    std::set<std::pair<std::string, std::string>> calls;
    for (const support::LogEntry& e : support::LogEntries(log)) {
        if (e.event.compare(0, 5, "file ") != 0) continue;
        const size_t path = e.event.find(' ', 5) + 1, other = e.event.find(' ', path);
        const std::string op = e.event.substr(5, path - 6);
        calls.insert({op, e.event.substr(path, other - path)});
        if (other != std::string::npos) calls.insert({op, e.event.substr(other + 1)});
    }
    return calls;
}

TEST_P(InstallFaults, EachRefusalEndsCleanlyAndTheNextInstallFinishes) {
    std::set<std::pair<std::string, std::string>> calls;
    for (const char* sweep : kSweeps) {
        RestoreTree(drive, before);
        const auto found = CallsOf(Install({"--power-off", std::string(sweep) + ":1000000"}).log);
        calls.insert(found.begin(), found.end());
    }
    ASSERT_GT(calls.size(), 20u);
    int faults = 0;
    for (const auto& [op, path] : calls)
        for (const std::string& error : ErrorsFor(op)) {
            const std::string fault = op + ":" + path + ":" + error, what = "--fail " + fault;
            RestoreTree(drive, before);
            const support::HostResult r = Install({"--fail", fault});
            const std::string screen = r.Screen();
            const Tree left = Snapshot(drive);
            const bool failed = r.status == 2;
            EXPECT_TRUE(r.status == 0 || failed) << what << ": status " << r.status << "\n" << screen;
            EXPECT_EQ(failed, screen.find("INSTALL ist gescheitert") != std::string::npos) << what << "\n" << screen;
            ExpectNothingHalfWritten(left, what);
            if (screen.find("Es wurde nichts verändert.") != std::string::npos)
                EXPECT_TRUE(ExpectSameTree(before, left)) << what << " said nothing changed\n" << screen;
            const support::HostResult again = Install({});
            EXPECT_EQ(again.status, 0) << what << ": the next INSTALL";
            const bool finished = ExpectSameTree(clean, Snapshot(drive));
            if (!finished) ADD_FAILURE() << what << ": the next INSTALL left this";
            CountFault(finished && (r.status == 0 || failed));
            ++faults;
        }
    std::printf("%s: %d faults\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(), faults);
}

// The user's own set-ups: a first install, an update, the repair, the kit in
// its own folder.
std::vector<Case> FaultCases() {
    std::vector<Case> cases;
    for (const Case& c : Cases())
        if (c.kind != TightFirst && c.kind != TightUpdate && (c.kind != First || c.setup.autoexec || c.setup.large))
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StartFiles, InstallFaults, ::testing::ValuesIn(FaultCases()), CaseName);

}  // namespace
