#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "StoreFiles.h"
#include "TestSupport.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"
#include "platform/db/PostgresConnection.h"

using namespace ctl::db;

namespace {
// A connection to a fresh database of the throw-away server, with the store's table.
struct ServerTest : ::testing::Test {
    TestStore store{StoreKind::Server};
    std::unique_ptr<Connection> c;
    void SetUp() override {
        ASSERT_TRUE(store.Ready());
        store.Make();
        c = store.Connect();
    }
    int64_t Count(const std::string& where = "") {
        return c->OpenRecordSet("SELECT ordinale FROM MAPPA " + where).RecordCount();
    }
};
}  // namespace

TEST(ServerAddress, TellsALibpqStringFromAFileStoresConnectionString) {
    for (const char* server :
         {"postgresql://u@db.example/tracks", "postgres:///tracks", "host=/tmp dbname=tracks",
          "dbname = tracks", "provider=PostgreSQL;host=x"})
        EXPECT_TRUE(IsServerAddress(server)) << server;
    for (const char* file : {"", "mappa.mdb", "/data/mappa.mdb", "data source=/x/mappa.mdb",
                             "provider=sqlite;data source=/x/mappa.mdb;", "a=b"})
        EXPECT_FALSE(IsServerAddress(file)) << file;
    EXPECT_EQ(CreateConnection("postgresql:///x")->Provider(), "postgresql");
    EXPECT_EQ(CreateConnection("data source=/x/mappa.mdb")->Provider(), "sqlite");
    EXPECT_EQ(DescribeServer("postgresql://ann:Sesame123@maps.local:6000/tracks"),
              "server maps.local:6000, database tracks, user ann");
    EXPECT_EQ(DescribeServer("host=h password='Sesame123' 'broken"),
              "a database server (the connection string cannot be read)");
    // A key=value string that libpq cannot read to its end is still a server's (shown as a
    // path, it would show its password).
    EXPECT_TRUE(IsServerAddress("host=h password='Sesame123"));
}

TEST(PostgresConnection, AConnectionStringLibpqCannotReadIsNeverShown) {
    for (const std::string cs :
         {"postgresql://ann:Sesame123@db.example/tracks?sslmode=%zz",
          "postgresql://ann:Sesame%zz123@db.example/tracks",
          "postgresql://ann:Sesame123@[db.example/tracks", "host=db.example password='Sesame123"}) {
        auto c = CreateConnection(ServerConnectionString(cs));
        std::string text;
        EXPECT_EQ(ErrorOf([&] { c->Open(ServerConnectionString(cs)); }, &text), errDbCannotOpen)
            << cs;
        EXPECT_EQ(text.find("Sesame"), std::string::npos) << text;
        EXPECT_EQ(text.find("db.example"), std::string::npos) << text;
        EXPECT_EQ(text.find("database a database"), std::string::npos) << text;
        EXPECT_NE(text.find("cannot be read"), std::string::npos) << text;
        // Nor in a connection file: the message names the file.
        TempFolder dir;
        std::ofstream(dir.file("mappa.conn")) << cs << "\n";
        EXPECT_EQ(ErrorOf([&] { ReadConnectionFile(dir.file("mappa.conn")); }, &text),
                  errDbCannotOpen);
        EXPECT_EQ(text.find("Sesame"), std::string::npos) << text;
        EXPECT_NE(text.find(dir.file("mappa.conn")), std::string::npos) << text;
    }
    // Whatever libpq says about a string it could read, the password is cut out of it.
    EXPECT_EQ(WithoutSecrets("no such host: postgresql://ann:Se%20same@h/db",
                             "postgresql://ann:Se%20same@h/db"),
              "no such host: (not shown)");
    EXPECT_EQ(WithoutSecrets("bad password Sesame123 for ann", "host=h password=Sesame123"),
              "bad password (not shown) for ann");
}

TEST(ServerAddress, AConnectionFileNeedsAServerStringOnItsFirstLine) {
    TempFolder dir;
    std::string text;
    EXPECT_EQ(ErrorOf([&] { ReadConnectionFile(dir.file("none.conn")); }, &text), errDbCannotOpen);
    EXPECT_NE(text.find(dir.file("none.conn")), std::string::npos);
    std::ofstream(dir.file("a.conn")) << "  host=/tmp dbname=x  \r\nignored\n";
    EXPECT_EQ(ReadConnectionFile(dir.file("a.conn")), "host=/tmp dbname=x");
    std::ofstream(dir.file("b.conn")) << "Sesame123\n";
    EXPECT_EQ(ErrorOf([&] { ReadConnectionFile(dir.file("b.conn")); }, &text), errDbCannotOpen);
    EXPECT_EQ(text.find("Sesame123"), std::string::npos) << text;
}

TEST(PostgresConnection, AServerThatCannotBeReachedIsNamedWithoutItsPassword) {
    TempFolder dir;
    auto c = CreateConnection("postgresql:///x");
    std::string text;
    const std::string cs = "host=" + dir.path + "gone port=5999 dbname=tracks password=Sesame123";
    EXPECT_EQ(ErrorOf([&] { c->Open(cs); }, &text), errDbCannotOpen);
    EXPECT_NE(text.find("server " + dir.path + "gone:5999, database tracks"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Sesame123"), std::string::npos) << text;
    EXPECT_EQ(c->State(), StateClosed);
    EXPECT_EQ(ErrorOf([&] { c->Execute("SELECT 1"); }), errDbUsage);
}

TEST_F(ServerTest, StatementAndValueFaultsCarryTheGenericFailureCode) {
    EXPECT_EQ(ErrorOf([&] { c->Execute("INSERT INTO MAPPA VALUES (1,'a',1,2,3,4)"); }),
              errDbStatement);
    EXPECT_EQ(ErrorOf([&] { c->OpenRecordSet("SELECT nosuch FROM MAPPA"); }), errDbStatement);
    EXPECT_EQ(ErrorOf([&] { c->OpenRecordSet("SELECT * FROM NOTHERE"); }), errDbStatement);
    Statement insert("INSERT INTO MAPPA VALUES (?,?,?,?,?)", {1, "a", 40000, 0.0, 0.0});
    std::string text;
    EXPECT_EQ(ErrorOf([&] { c->Execute(insert); }, &text), errDbStatement) << "ramo is 16-bit";
    EXPECT_NE(text.find("smallint"), std::string::npos) << text;
    insert.params = {"one", "a", 1, 0.0, 0.0};
    EXPECT_EQ(ErrorOf([&] { c->Execute(insert); }), errDbStatement);
    EXPECT_EQ(ErrorOf([&] { c->Execute(Statement("SELECT ?", {1, 2})); }), errDbStatement);
}

TEST_F(ServerTest, AFailedStatementInsideATransactionFailsAlone) {
    EXPECT_EQ(c->BeginTrans(), 1);
    c->Execute("INSERT INTO MAPPA VALUES (1,'outer',1,0,0)");
    EXPECT_EQ(c->BeginTrans(), 2);
    c->Execute("INSERT INTO MAPPA VALUES (1,'inner',1,0,0)");
    c->RollbackTrans();
    EXPECT_EQ(c->BeginTrans(), 2);
    c->Execute("INSERT INTO MAPPA VALUES (2,'kept',1,0,0)");
    c->CommitTrans();
    // The server would refuse everything after this until the transaction ends.
    EXPECT_EQ(ErrorOf([&] { c->Execute("INSERT INTO MAPPA VALUES (3,'x',99999,0,0)"); }),
              errDbStatement);
    EXPECT_EQ(c->TransactionLevel(), 1);
    EXPECT_EQ(Count(), 2) << "the earlier work is still there";
    c->Execute("INSERT INTO MAPPA VALUES (4,'after',1,0,0)");
    c->CommitTrans();
    auto other = store.Connect();
    RecordSet rs = other->OpenRecordSet("SELECT tratto FROM MAPPA ORDER BY ordinale");
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(rs.Field("tratto").asText());
    EXPECT_EQ(names, (std::vector<std::string>{"outer", "kept", "after"}));
}

TEST_F(ServerTest, AStatementSentBeforeFailsAloneWhenItsValuesAreRefused) {
    // The statement is prepared by its first use; later uses go with their savepoint in one
    // round trip, and a refused one still undoes itself alone.
    Statement insert("INSERT INTO MAPPA VALUES (?,?,?,?,?)", {1, "river", 1, 0.0, 0.0});
    c->BeginTrans();
    c->Execute(insert);
    insert.params = {2, "river", 1, 0.0, 0.0};
    c->Execute(insert);
    insert.params = {3, "river", 99999, 0.0, 0.0};  // beyond the 16-bit branch
    EXPECT_EQ(ErrorOf([&] { c->Execute(insert); }), errDbStatement);
    EXPECT_EQ(ErrorOf([&] { c->Execute(insert); }), errDbStatement);
    EXPECT_EQ(c->TransactionLevel(), 1);
    insert.params = {4, "river", 1, 0.0, 0.0};
    c->Execute(insert);
    c->CommitTrans();
    EXPECT_EQ(Count(), 3);
}

TEST_F(ServerTest, AFailedStatementKeepsTheTransactionAndItsLockAndRedoesNothing) {
    c->BeginTransFor("tratto:river");
    c->Execute("INSERT INTO MAPPA VALUES (1,'river',1,0,0)");
    auto started = [&] {
        return c
            ->OpenRecordSet(
                "SELECT xact_start::text AS t FROM pg_stat_activity WHERE pid = pg_backend_pid()")
            .Field("t")
            .asText();
    };
    const std::string before = started();
    EXPECT_EQ(ErrorOf([&] { c->Execute("INSERT INTO MAPPA VALUES (2,'river',99999,0,0)"); }),
              errDbStatement);
    EXPECT_EQ(ErrorOf([&] { c->OpenRecordSet("SELECT nosuch FROM MAPPA"); }), errDbStatement);
    EXPECT_EQ(started(), before) << "the same transaction, not one begun again";
    EXPECT_EQ(c->TransactionLevel(), 1);
    // Another user waits for the track all along (no moment without the lock).
    auto other = store.Connect();
    EXPECT_EQ(ErrorOf([&] { other->BeginTransFor("tratto:river"); }), errDbBusy);
    c->Execute("INSERT INTO MAPPA VALUES (3,'river',1,0,0)");
    c->CommitTrans();
    EXPECT_EQ(Count(), 2);
    other->BeginTransFor("tratto:river");
    other->RollbackTrans();
    // Execute says how many rows a statement changed.
    EXPECT_EQ(c->Execute("DELETE FROM MAPPA WHERE ordinale > 0"), 2);
    EXPECT_EQ(c->Execute("DELETE FROM MAPPA"), 0);
}

TEST_F(ServerTest, AServerThatStopsAnsweringIsGivenUpWithinTheBound) {
    const pid_t backend =
        pid_t(c->OpenRecordSet("SELECT pg_backend_pid() AS pid").Field("pid").asInteger());
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    // However this goes, the server process goes on afterwards (also if the wait is not
    // bounded: the statement then ends after half a minute, and the test fails).
    std::mutex m;
    std::condition_variable done;
    bool over = false;
    std::thread resume([&] {
        std::unique_lock<std::mutex> lock(m);
        done.wait_for(lock, std::chrono::seconds(30), [&] { return over; });
        ::kill(backend, SIGCONT);
    });
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    EXPECT_EQ(ErrorOf([&] { c->OpenRecordSet("SELECT 1"); }, &text), errDbCannotOpen);
    const auto waited = std::chrono::steady_clock::now() - start;
    {
        std::lock_guard<std::mutex> lock(m);
        over = true;
    }
    done.notify_all();
    resume.join();
    EXPECT_LE(waited, std::chrono::milliseconds(PostgresConnection::kAnswerWaitMs + 3000));
    EXPECT_NE(text.find("did not answer"), std::string::npos) << text;
    EXPECT_EQ(c->State(), StateClosed);
    EXPECT_EQ(ErrorOf([&] { c->OpenRecordSet("SELECT 1"); }), errDbCannotOpen)
        << "given up: it says so until opened again";
    c = store.Connect();
    EXPECT_EQ(c->OpenRecordSet("SHOW statement_timeout").FieldAt(0).asText(), "5s");
    c->setStatementTimeout(60000);  // a tool that copies a whole store
    EXPECT_EQ(c->OpenRecordSet("SHOW statement_timeout").FieldAt(0).asText(), "1min");
}

TEST_F(ServerTest, NoticesOfTheServerAreNotWrittenAnywhere) {
    // libpq's default writes them to standard error: a tool's output would carry them.
    ::testing::internal::CaptureStderr();
    c->Execute("CREATE EXTENSION IF NOT EXISTS citext");
    c->Execute("DROP TABLE IF EXISTS nosuch");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ServerTest, ValuesReadBackExactlyAndNamesCompareWithoutCase) {
    const double tricky = 0.1 + 0.2;
    c->Execute(Statement("INSERT INTO MAPPA VALUES (?,?,?,?,?)",
                         {int32_t(2147483647), "Straße '?' Ωμέγα", int16_t(-2), tricky,
                          Value::FromSingle(1234.567f)}));
    c->Execute(Statement("INSERT INTO MAPPA VALUES (?,?,?,?,?)", {1, "RIVER", 1, Value(), 1e-300}));
    RecordSet rs = c->OpenRecordSet(Statement(
        "SELECT ordinale,tratto,ramo,X,Y FROM MAPPA WHERE tratto<>'?' ORDER BY ordinale DESC"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Field("ordinale").asInteger(), 2147483647);
    EXPECT_EQ(rs.Field("tratto").asText(), "Straße '?' Ωμέγα");
    EXPECT_EQ(rs.Field("ramo").asInteger(), -2);
    EXPECT_EQ(rs.Field("X").asDouble(), tricky);
    EXPECT_EQ(rs.Field("y").asDouble(), 1234.567);
    rs.MoveNext();
    EXPECT_TRUE(rs.Field("X").isNull());
    EXPECT_EQ(rs.Field("Y").asDouble(), 1e-300);
    EXPECT_EQ(
        c->OpenRecordSet(Statement("SELECT DISTINCT tratto FROM MAPPA WHERE tratto =?", {"river"}))
            .RecordCount(),
        1);
    EXPECT_EQ(c->Trace().back(), "SELECT DISTINCT tratto FROM MAPPA WHERE tratto ='river'");
}

TEST_F(ServerTest, RowsAreHandedOverInOrderAndTheReadMayStopOrQueryMeanwhile) {
    store.AddBranch("a", 1, 1, 5);
    c->Execute("INSERT INTO MAPPA VALUES (6,'a',1,NULL,NULL)");
    std::vector<double> xs;
    int64_t inner = 0;
    const int64_t n = c->ReadRows(
        Statement("SELECT ordinale,X,Y FROM MAPPA WHERE tratto=? ORDER BY ordinale", {"A"}),
        [&](const RowView& row) {
            const size_t x = row.ColumnIndex("x");
            if (row.FieldAt(x).isNull()) {
                EXPECT_NE(ErrorOf([&] { row.DoubleAt(x); }), 0) << "Null is no number";
                return true;
            }
            xs.push_back(row.DoubleAt(x));
            inner += Count();  // another statement on the same connection, mid-read
            return true;
        });
    EXPECT_EQ(n, 6);
    EXPECT_EQ(xs, (std::vector<double>{0, 10, 20, 30, 40}));
    EXPECT_EQ(inner, 5 * 6);
    int seen = 0;
    EXPECT_EQ(c->ReadRows("SELECT ordinale FROM MAPPA", [&](const RowView&) { return ++seen < 2; }),
              2);
    EXPECT_NE(ErrorOf([&] {
                  c->ReadRows("SELECT ordinale FROM MAPPA",
                              [](const RowView& row) { return row.ColumnIndex("nosuch") == 0; });
              }),
              0);
}
