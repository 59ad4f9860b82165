// The agent's journal: jobs taken come back in their order after a restart, a finished job's
// result is kept for its id, and a result leaves the outbox only when the broker has it.

#include <gtest/gtest.h>

#include "fleet/job_journal.h"
#include "test_support/temp_folder.h"

namespace gm::fleet {
namespace {

TEST(JobJournal, TakenJobsSurviveARestartInTheirOrder) {
    gm::test::TempFolder dir("gm-journal");
    {
        JobJournal journal(dir.path());
        ASSERT_EQ(journal.open(), "");
        for (const char* id : {"b", "a", "c"}) {
            PendingJob p{0, 7, id, std::string("{\"id\":\"") + id + "\"}\n"};
            ASSERT_TRUE(journal.addPending(p));
        }
        journal.removePending(journal.pending()[1]);  // "a" finished
    }
    JobJournal again(dir.path());
    ASSERT_EQ(again.open(), "");
    const auto pending = again.pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, "b");
    EXPECT_EQ(pending[1].id, "c");
    EXPECT_EQ(pending[1].sign, 7);
    EXPECT_EQ(pending[1].payload, "{\"id\":\"c\"}\n");  // as it came, newline and all
    EXPECT_TRUE(again.isPending("c"));
    // A job taken after the restart goes after those before it.
    PendingJob d{0, 1, "d", "{}"};
    ASSERT_TRUE(again.addPending(d));
    EXPECT_EQ(again.pending().back().id, "d");
}

TEST(JobJournal, AResultIsKeptForItsIdAndLeavesTheOutboxWhenAcknowledged) {
    gm::test::TempFolder dir("gm-journal");
    JobJournal journal(dir.path());
    ASSERT_EQ(journal.open(), "");
    EXPECT_FALSE(journal.doneResult("x"));
    ASSERT_TRUE(journal.recordDone("x", "{\"result\":\"verified\"}"));
    EXPECT_EQ(journal.doneResult("x"), "{\"result\":\"verified\"}");
    ASSERT_EQ(journal.outbox().size(), 1u);
    journal.acknowledged("x");
    EXPECT_TRUE(journal.outbox().empty());
    EXPECT_EQ(journal.doneResult("x"), "{\"result\":\"verified\"}");
}

}  // namespace
}  // namespace gm::fleet
