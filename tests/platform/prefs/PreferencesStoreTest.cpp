/*
 * Checks a SQLite-backed key-value store, mostly on a real file in a temporary folder. Tests write
 * through one store and then open another on the same file, so that what is held in memory and
 * what reached the disk are checked separately. The count of rows written serves as evidence of
 * when changes are committed and which ones cost nothing. Later tests cover batches, from explicit
 * begin, commit and rollback to scoped and nested transactions, and then a write lock held by a
 * second connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/TempFolder.h"

namespace rb::test {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own folder. The
// folder is a member and outlives the stores, which are locals of the test body.
class Prefs : public ::testing::Test {
 protected:
  // May be called several times in one test: each call opens another connection to the same file,
  // even while earlier stores are still open.
  PreferencesStore OpenStore() {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(File());
    EXPECT_TRUE(opened.store.has_value()) << opened.message;
    EXPECT_EQ(opened.message, "");
    // A function that returns a value cannot use the ASSERT macros, so a failed open is recorded
    // above and an in-memory store stands in, which avoids dereferencing an empty optional.
    if (!opened.store) return PreferencesStore::OpenInMemory();
    return std::move(*opened.store);
  }
  std::filesystem::path File() const { return folder / PreferencesStore::kFileName; }
  TempFolder folder;
};

TEST_F(Prefs, MissingKeysReadAsDefaults) {
  const PreferencesStore store = OpenStore();
  EXPECT_EQ(store.GetInt("nothing"), 0);
  EXPECT_EQ(store.GetFloat("nothing"), 0.0f);
  EXPECT_EQ(store.GetText("nothing"), "");
  EXPECT_FALSE(store.HasKey("nothing"));
  // Reading a missing key must not create it, so the count is still zero after the lookups above.
  EXPECT_EQ(store.KeyCount(), 0u);
}

// A key holds one type, and writing another type replaces the value (the old one does not linger
// under the old type). Reading is lenient: a number reads as itself whatever its type, and as its
// text; a numeric text reads as its number; any other text reads as 0.
TEST_F(Prefs, AKeyHoldsOneTypeAtATimeAndReadsAcrossTypes) {
  PreferencesStore store = OpenStore();
  using Kind = PreferencesStore::Kind;
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*write)(PreferencesStore&);
    Kind kind;
    int asInt;
    float asFloat;
    const char* asText;
  };
  // All rows write the same key in one store, so each also replaces the value and often the type
  // left by the row before. Converting to int drops the fraction, so -2.75 gives -2, and clamps,
  // so "1e30" gives 2147483647. "1x" reads as 0 and not 1, because the whole text must be a
  // number.
  const Case cases[] = {
      {"int", [](PreferencesStore& s) { return s.SetInt("k", 42); }, Kind::Int, 42, 42.0f, "42"},
      {"float", [](PreferencesStore& s) { return s.SetFloat("k", 2.5f); }, Kind::Float, 2, 2.5f, "2.5"},
      {"negative float truncates", [](PreferencesStore& s) { return s.SetFloat("k", -2.75f); }, Kind::Float, -2, -2.75f, "-2.75"},
      {"numeric text", [](PreferencesStore& s) { return s.SetText("k", " 42 "); }, Kind::Text, 42, 42.0f, " 42 "},
      {"real text", [](PreferencesStore& s) { return s.SetText("k", "1.0"); }, Kind::Text, 1, 1.0f, "1.0"},
      {"huge text", [](PreferencesStore& s) { return s.SetText("k", "1e30"); }, Kind::Text, 2147483647, 1e30f, "1e30"},
      {"word", [](PreferencesStore& s) { return s.SetText("k", "yes"); }, Kind::Text, 0, 0.0f, "yes"},
      {"number then word", [](PreferencesStore& s) { return s.SetText("k", "1x"); }, Kind::Text, 0, 0.0f, "1x"},
      {"int again", [](PreferencesStore& s) { return s.SetInt("k", -7); }, Kind::Int, -7, -7.0f, "-7"},
      {"zero float", [](PreferencesStore& s) { return s.SetFloat("k", 0.0f); }, Kind::Float, 0, 0.0f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.write(store)) << store.LastError();
    EXPECT_EQ(store.KindOf("k"), c.kind);
    EXPECT_EQ(store.GetInt("k"), c.asInt);
    EXPECT_EQ(store.GetFloat("k"), c.asFloat);
    EXPECT_EQ(store.GetText("k"), c.asText);
    // The count stays at one through every change of type, which shows that the old value was
    // replaced and not kept beside the new one.
    EXPECT_EQ(store.KeyCount(), 1u);
  }
  // The type survives a reopen: the last write was a float.
  store = OpenStore();
  // This depends on the zero float being the last row of the table; a row added after it would
  // change the expected kind.
  EXPECT_EQ(store.KindOf("k"), Kind::Float);
  EXPECT_EQ(store.KindOf("nothing"), Kind::Missing);
}

TEST_F(Prefs, ValuesSurviveCloseAndReopen) {
  // The explicit length of 16 bytes is needed because a string built from the bare literal would
  // end at the embedded zero, after "nul". The accented letters take two bytes each.
  const std::string awkward("nul\0inside \xC3\xA9t\xC3\xA9", 16);
  {
    PreferencesStore store = OpenStore();
    ASSERT_TRUE(store.SetInt("coins", 2147483647));
    ASSERT_TRUE(store.SetInt("negative", std::numeric_limits<int>::min()));
    ASSERT_TRUE(store.SetFloat("volume", 0.1f));
    ASSERT_TRUE(store.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    ASSERT_TRUE(store.SetText("date", "03/07/24"));
    ASSERT_TRUE(store.SetText("awkward", awkward));
    // The empty string is a key like any other, distinct from a missing one.
    ASSERT_TRUE(store.SetText("", "empty key"));
    ASSERT_TRUE(store.SetInt("gone", 1));
    ASSERT_TRUE(store.DeleteKey("gone"));
  }
  const PreferencesStore store = OpenStore();
  EXPECT_EQ(store.GetInt("coins"), 2147483647);
  EXPECT_EQ(store.GetInt("negative"), std::numeric_limits<int>::min());
  // Stored as a double, read back bit for bit as the float that was written.
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetText("date"), "03/07/24");
  EXPECT_EQ(store.GetText("awkward"), awkward);
  EXPECT_EQ(store.GetText(""), "empty key");
  EXPECT_FALSE(store.HasKey("gone"));
  // Nine calls ran in the block above: eight stored a key and one deleted "gone", which leaves
  // seven.
  EXPECT_EQ(store.KeyCount(), 7u);
}

TEST_F(Prefs, DeleteAllEmptiesTheFile) {
  {
    PreferencesStore store = OpenStore();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(store.SetInt("k" + std::to_string(i), i));
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.KeyCount(), 0u);
    // A write after the wipe shows the store is still usable, and the reopened file must hold this
    // key alone.
    ASSERT_TRUE(store.SetInt("after", 1));
  }
  const PreferencesStore store = OpenStore();
  EXPECT_EQ(store.KeyCount(), 1u);
  EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(Prefs, NonFiniteFloatsAreRefused) {
  PreferencesStore store = OpenStore();
  ASSERT_TRUE(store.SetFloat("speed", 3.0f));
  for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(store.SetFloat("speed", bad));
    // The error has to name the key, so a caller saving many values can tell which one was
    // refused.
    EXPECT_NE(store.LastError().find("speed"), std::string::npos) << store.LastError();
    EXPECT_EQ(store.GetFloat("speed"), 3.0f);
  }
  // A second connection reads the file itself, which must also still hold the last good value.
  EXPECT_EQ(OpenStore().GetFloat("speed"), 3.0f);
}

// The game's tests rely on this count to prove that saving unchanged settings writes nothing.
TEST_F(Prefs, OnlyRealChangesAreWritten) {
  PreferencesStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("a", 1));
  ASSERT_TRUE(store.SetFloat("b", 0.5f));
  ASSERT_TRUE(store.SetText("c", "x"));
  EXPECT_EQ(store.RowsWritten(), 3u);

  ASSERT_TRUE(store.SetInt("a", 1));
  ASSERT_TRUE(store.SetFloat("b", 0.5f));
  ASSERT_TRUE(store.SetText("c", "x"));
  // Deleting a key that does not exist succeeds, but writes no row.
  ASSERT_TRUE(store.DeleteKey("never there"));
  EXPECT_EQ(store.RowsWritten(), 3u) << "an unchanged write must cost nothing";

  // Same bits or not at all: a type change or a signed zero is a change.
  ASSERT_TRUE(store.SetFloat("a", 1.0f));
  ASSERT_TRUE(store.SetFloat("b", -0.0f));
  // Three first writes plus the two changes just made; the repeated writes and the empty delete
  // added nothing.
  EXPECT_EQ(store.RowsWritten(), 5u);
  // The sign bit is tested because -0.0 compares equal to 0.0, so an ordinary comparison could not
  // see a lost sign.
  EXPECT_TRUE(std::signbit(OpenStore().GetFloat("b")));
}

TEST_F(Prefs, FileUsesAWriteAheadLogAndSyncsEveryCommit) {
  PreferencesStore store = OpenStore();
  EXPECT_TRUE(store.UsesWriteAheadLog());
  EXPECT_TRUE(store.SyncsEveryCommit());
  ASSERT_TRUE(store.SetInt("k", 1));
  // SQLite names its log by adding "-wal" to the database name and normally removes it when the
  // last connection closes, so the check must run while the store is open.
  EXPECT_TRUE(std::filesystem::exists(File().string() + "-wal"));
}

TEST_F(Prefs, CommittedBatchSavesEverything) {
  PreferencesStore store = OpenStore();
  ASSERT_TRUE(store.Begin());
  // The refused second call leaves the first batch open, as the writes and the commit below show.
  EXPECT_FALSE(store.Begin()) << "batches do not nest";
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(store.SetInt("k" + std::to_string(i), i));
  EXPECT_EQ(store.GetInt("k49"), 49) << "reads inside a batch see its writes";
  EXPECT_EQ(store.RowsWritten(), 0u) << "nothing counts until the commit";
  ASSERT_TRUE(store.Commit()) << store.LastError();
  EXPECT_EQ(store.RowsWritten(), 50u);
  EXPECT_FALSE(store.Commit()) << "no batch is open any more";
  EXPECT_EQ(OpenStore().GetInt("k49"), 49);
}

TEST_F(Prefs, RollbackRestoresMemoryAndFile) {
  PreferencesStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("kept", 1));
  ASSERT_TRUE(store.SetText("retyped", "text"));
  ASSERT_TRUE(store.SetInt("deleted", 3));
  // Three rows have been written by now, and the rollback must bring the count back to that.
  const uint64_t before = store.RowsWritten();

  ASSERT_TRUE(store.Begin());
  ASSERT_TRUE(store.SetInt("kept", 2));
  // The key is written twice in the batch so that a rollback which undid only the last write would
  // leave 2 instead of 1.
  ASSERT_TRUE(store.SetInt("kept", 3));
  ASSERT_TRUE(store.SetFloat("retyped", 1.5f));
  ASSERT_TRUE(store.DeleteKey("deleted"));
  ASSERT_TRUE(store.SetInt("added", 9));
  // Wiping everything in the middle makes the rollback restore keys that were already changed or
  // deleted in the batch, and "added later" checks that writes after the wipe are undone too.
  ASSERT_TRUE(store.DeleteAll());
  ASSERT_TRUE(store.SetInt("added later", 9));
  store.Rollback();

  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(store.RowsWritten(), before);
  const PreferencesStore reopened = OpenStore();
  // The same checks run on the live store and on the reopened one, since memory and file are
  // restored separately. The cast gives both list elements one pointer type, without which the
  // loop's list could not be deduced.
  for (const PreferencesStore* s : {static_cast<const PreferencesStore*>(&store), &reopened}) {
    EXPECT_EQ(s->GetInt("kept"), 1);
    EXPECT_EQ(s->GetText("retyped"), "text");
    EXPECT_EQ(s->GetInt("deleted"), 3);
    EXPECT_FALSE(s->HasKey("added"));
    EXPECT_FALSE(s->HasKey("added later"));
    EXPECT_EQ(s->KeyCount(), 3u);
  }
}

// The transaction opens a batch when it is constructed. Leaving the scope without a commit rolls
// it back, so an early return in the middle of a save keeps nothing of it.
TEST_F(Prefs, TransactionRollsBackWhenDroppedAndCommitsWhenAsked) {
  PreferencesStore store = OpenStore();
  {
    PreferencesStore::Transaction save(store);
    ASSERT_TRUE(store.SetInt("level", 5));
  }
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_FALSE(store.InBatch());
  {
    PreferencesStore::Transaction save(store);
    ASSERT_TRUE(store.SetInt("level", 6));
    ASSERT_TRUE(save.Commit()) << store.LastError();
  }
  EXPECT_EQ(OpenStore().GetInt("level"), 6);
}

// A save built from smaller saves stays one transaction, and a part that gives up spoils it all.
TEST_F(Prefs, NestedTransactionsJoinTheOuterOne) {
  PreferencesStore store = OpenStore();
  {
    PreferencesStore::Transaction outer(store);
    {
      PreferencesStore::Transaction inner(store);
      ASSERT_TRUE(store.SetInt("inner", 1));
      // An inner commit reports success but writes nothing yet; the row count stays at zero until
      // the outer commit adds both rows.
      ASSERT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(store.InBatch()) << "the inner commit must not end the outer batch";
    EXPECT_EQ(store.RowsWritten(), 0u);
    ASSERT_TRUE(store.SetInt("outer", 2));
    ASSERT_TRUE(outer.Commit());
  }
  EXPECT_EQ(store.RowsWritten(), 2u);
  {
    PreferencesStore::Transaction outer(store);
    ASSERT_TRUE(store.SetInt("outer", 3));
    { PreferencesStore::Transaction abandoned(store); }
    // The inner transaction ended without a commit, so the outer one cannot save its own change
    // either, and the file keeps the 2 from the first block.
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(OpenStore().GetInt("outer"), 2);
}

// Saving unchanged values in a batch does not even open an SQL transaction: no write lock is
// taken, so another connection's writer is never blocked by it.
TEST_F(Prefs, UnchangedBatchTouchesNothing) {
  PreferencesStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("a", 1));
  PreferencesStore other = OpenStore();
  ASSERT_TRUE(store.Begin());
  ASSERT_TRUE(store.SetInt("a", 1));
  // This write comes while the first store's batch is still open. It would fail on a locked
  // database if that batch had begun an SQL write transaction.
  ASSERT_TRUE(other.SetInt("b", 2)) << other.LastError();
  ASSERT_TRUE(store.Commit());
  // The count belongs to each store: this one made only its first write, and the row written
  // through the other connection does not appear here.
  EXPECT_EQ(store.RowsWritten(), 1u);
}

// While another process holds the write lock, writes fail once the busy wait runs out, and
// nothing half-done stays in memory: a batch with a failed write is not saved at all.
TEST_F(Prefs, FailedWritesChangeNothing) {
  PreferencesStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("level", 1));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without having to change a row, and the
  // connection keeps it until the rollback below.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(store.SetInt("level", 2));
  EXPECT_EQ(store.GetInt("level"), 1);
  EXPECT_NE(store.LastError().find(File().string()), std::string::npos) << store.LastError();

  // Opening a batch succeeds even though the lock is taken, because no SQL transaction starts
  // before the first real change; the failure comes with the write that follows.
  ASSERT_TRUE(store.Begin());
  EXPECT_FALSE(store.SetInt("level", 3));
  EXPECT_FALSE(store.SetInt("other", 3)) << "a spoilt batch takes no more writes";
  // The commit fails but still ends the batch, so the store can be used again without a separate
  // rollback.
  EXPECT_FALSE(store.Commit());
  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(store.GetInt("level"), 1);
  EXPECT_FALSE(store.HasKey("other"));

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(store.SetInt("level", 4)) << store.LastError();
  // Only the first write and the one after the lock was released count; the failed attempts in
  // between left no trace.
  EXPECT_EQ(store.RowsWritten(), 2u);
  EXPECT_EQ(OpenStore().GetInt("level"), 4);
}

TEST_F(Prefs, InMemoryStoreWorksWithoutAFile) {
  PreferencesStore store = PreferencesStore::OpenInMemory();
  EXPECT_TRUE(store.File().empty());
  ASSERT_TRUE(store.SetText("k", "v")) << store.LastError();
  ASSERT_TRUE(store.Begin());
  ASSERT_TRUE(store.SetText("k", "w"));
  store.Rollback();
  // Rollback must work without a file as well, and restore the value set before the batch.
  EXPECT_EQ(store.GetText("k"), "v");
}

}  // namespace
}  // namespace rb::test
