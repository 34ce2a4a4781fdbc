#include <gtest/gtest.h>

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
