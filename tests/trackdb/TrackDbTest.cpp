#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HostRunner.h"
#include "StoreFiles.h"

namespace {
struct ToolRun {
    int status = -1;
    std::string out;
};
// Runs trackdb (the binary named by TRACKDB) with its arguments; standard error joins the
// output when `withErrors`.
ToolRun TrackDb(const std::string& args, bool withErrors = false) {
    const char* exe = std::getenv("TRACKDB");
    EXPECT_TRUE(exe) << "TRACKDB is not set";
    ToolRun r;
    if (!exe) return r;
    std::string cmd = std::string(exe) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
std::string Q(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

TEST(TrackDb, CreatesImportsListsAndExportsAStore) {
    TempFolder dir;
    EXPECT_EQ(TrackDb("create " + Q(dir.path)).status, 0);
    EXPECT_EQ(TrackDb("create " + Q(dir.path)).status, 1) << "an existing store is left alone";
    std::ofstream(dir.file("in.csv")) << "ordinale,tratto,ramo,X,Y\n"
                                         "1,Bob's,1,10,20\n"
                                         "2,Bob's,1,30.5,40\n"
                                         "3,Bob's,2,50,60\r\n"
                                         "1,\"comma, \"\"quoted\"\"\",1,1e3,-2\n";
    ToolRun imported = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("in.csv")));
    EXPECT_EQ(imported.status, 0) << imported.out;
    EXPECT_EQ(TrackDb("list " + Q(dir.file("MAPPA.MDB"))).out,
              "Bob's,2,3\n\"comma, \"\"quoted\"\"\",1,1\n");
    EXPECT_EQ(TrackDb("export " + Q(dir.path) + " bob\\'s --csv").out,
              "ordinale,tratto,ramo,X,Y\n1,Bob's,1,10,20\n2,Bob's,1,30.5,40\n3,Bob's,2,50,60\n");
    auto geo = ctl::Json::parse(TrackDb("export " + Q(dir.path) + " \"Bob's\" --geojson").out);
    ASSERT_TRUE(geo);
    EXPECT_EQ(geo->find("type")->s, "FeatureCollection");
    const auto& features = geo->find("features")->items;
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].find("geometry")->find("type")->s, "LineString");
    EXPECT_EQ(features[0].find("geometry")->find("coordinates")->items[1].items[0].n, 30.5);
    EXPECT_EQ(features[1].find("properties")->find("ramo")->n, 2);

    ToolRun check = TrackDb("check " + Q(dir.path));
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out.find("note:"), std::string::npos) << check.out;
}

TEST(TrackDb, AFaultyImportAddsNothing) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("bad.csv")) << "ordinale,tratto,ramo,X,Y\n1,a,1,10,20\n2,a,1,3,5;0\n";
    ToolRun r = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("bad.csv")), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 3"), std::string::npos) << r.out;
    EXPECT_EQ(TrackDb("list " + Q(dir.path)).out, "");
    std::ofstream(dir.file("head.csv")) << "tratto,ordinale,ramo,X,Y\n";
    EXPECT_EQ(TrackDb("import " + Q(dir.path) + " " + Q(dir.file("head.csv"))).status, 1);
    EXPECT_EQ(TrackDb("import " + Q(dir.path) + " " + Q(dir.file("none.csv"))).status, 1);

    // A point already in its branch (here: in another case of the name) is refused whole.
    std::ofstream(dir.file("one.csv")) << "ordinale,tratto,ramo,X,Y\n1,River,1,0,0\n";
    EXPECT_EQ(TrackDb("import " + Q(dir.path) + " " + Q(dir.file("one.csv"))).status, 0);
    std::ofstream(dir.file("again.csv"))
        << "ordinale,tratto,ramo,X,Y\n2,river,1,5,5\n1,river,1,9,9\n";
    r = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("again.csv")), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ordinal 1 would be there twice"), std::string::npos) << r.out;
    EXPECT_EQ(TrackDb("list " + Q(dir.path)).out, "River,1,1\n");

    ToolRun help = TrackDb("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("trackdb create STORE"), std::string::npos);
}

TEST(TrackDb, CheckSaysWhatTheTableLacks) {
    TempFolder dir;
    ToolRun missing = TrackDb("check " + Q(dir.path), true);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("does not exist"), std::string::npos) << missing.out;
    MakeStore(dir.file("mappa.mdb"), "ordinale INTEGER, tratto TEXT, ramo INTEGER, X REAL");
    ToolRun lacks = TrackDb("check " + Q(dir.path));
    EXPECT_EQ(lacks.status, 1);
    EXPECT_NE(lacks.out.find("lacks the column(s) Y"), std::string::npos) << lacks.out;
    TempFolder cased;
    MakeStore(cased.file("mappa.mdb"),
              "ordinale INTEGER, tratto TEXT, ramo INTEGER, X REAL, Y REAL");
    ToolRun note = TrackDb("check " + Q(cased.path));
    EXPECT_EQ(note.status, 0);
    EXPECT_NE(note.out.find("note:"), std::string::npos) << note.out;
    EXPECT_EQ(TrackDb("list " + Q(dir.path)).status, 1);
    EXPECT_EQ(TrackDb("frobnicate x").status, 2);
}

TEST(StoreScript, TheChartWorksTheStoreThroughTheHost) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("in.csv")) << "ordinale,tratto,ramo,X,Y\n1,O'Brien,1,100,100\n"
                                         "2,O'Brien,1,900,500\n1,lake,1,5,5\n2,lake,1,50,50\n";
    TrackDb("import " + Q(dir.path) + " " + Q(dir.file("in.csv")));
    std::ofstream(dir.file("map.json"))
        << R"({"class": "Karvex.ucKarvex", "properties": {"MapStyle": 0}})";
    auto out = RunHost("[\"load\", \"Karvex.ucKarvex\", " +
                       ctl::Json::string(dir.file("map.json")).dump() +
                       ", {\"folder\": " + ctl::Json::string(dir.path).dump() +
                       "}]\n"
                       R"(["tool", "CountTracks"]
["tool", "StartNewBranch", "new one"]
["tool", "StorePoint", 10, 10]
["answer", "choose", "O'Brien"]
["call", "DrawTrack", ""]
["tool", "RollBackNewTrack"]
["tool", "DeleteTrack", "lake"]
["tool", "ListTrackNames"]
["call", "DrawTrack", "gone"]
["get", "ControlError"]
["answer", "choose", "nowhere"]
["call", "DrawTrack", ""]
["get", "ControlError"]
)");
    std::vector<std::string> lines;
    for (const auto& j : out) lines.push_back(j.dump());
    auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has(R"({"result":[2]})")) << ::testing::PrintToString(lines);
    const ctl::Json* choose = nullptr;
    for (const auto& j : out)
        if (!choose && j.find("prompt") && j.find("prompt")->s == "choose") choose = &j;
    ASSERT_TRUE(choose) << ::testing::PrintToString(lines);
    EXPECT_EQ(choose->find("title")->s, "Choose the Track");
    EXPECT_EQ(choose->find("mode")->s, "Exec");
    // Ordered without regard to case; the track being drawn is left out.
    EXPECT_EQ(choose->find("items")->dump(), R"(["lake","O'Brien"])");
    EXPECT_TRUE(has(R"({"result":true})"));
    EXPECT_TRUE(has(R"({"result":["O'Brien"]})"));
    // A row the chooser does not show: said on an error line, then as an OK with no row.
    EXPECT_TRUE(
        has(R"({"error":{"description":"The chooser shows no row \"nowhere\"","number":5}})"))
        << ::testing::PrintToString(lines);
    ASSERT_TRUE(out.back().find("result"));
    EXPECT_EQ(out.back().find("result")->s, "Track name:  ''gone''\r\rThis Track doesn't exist.");
}

namespace {
// A fresh database of the throw-away server (its libpq string), or a failure saying why not.
std::string ServerStore() {
    PgServer& server = PgServer::Shared();
    if (!server.Running()) {
        ADD_FAILURE() << "the throw-away PostgreSQL server is not running: " << server.Error();
        return {};
    }
    return server.NewDatabase();
}
}  // namespace

TEST(TrackDbServer, TakesAConnectionStringWhereverItTakesAFile) {
    const std::string db = ServerStore();
    ASSERT_FALSE(db.empty());
    ToolRun made = TrackDb("create " + Q(db), true);
    EXPECT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(made.out.find("password"), std::string::npos);
    EXPECT_EQ(TrackDb("create " + Q(db)).status, 1) << "an existing table is left alone";
    TempFolder dir;
    std::ofstream(dir.file("in.csv")) << "ordinale,tratto,ramo,X,Y\n1,Bob's,1,10,20\n"
                                         "2,Bob's,1,30.5,40\n3,Bob's,2,50,60\n1,abc,1,0.1,-2\n";
    ToolRun imported = TrackDb("import " + Q(db) + " " + Q(dir.file("in.csv")), true);
    EXPECT_EQ(imported.status, 0) << imported.out;
    EXPECT_EQ(TrackDb("list " + Q(db)).out, "abc,1,1\nBob's,2,3\n");
    // A folder whose mappa.conn names the server is that store, as for the control.
    std::ofstream(dir.file("MAPPA.CONN")) << db << "\n";
    EXPECT_EQ(TrackDb("export " + Q(dir.path) + " BOB\\'S --csv").out,
              "ordinale,tratto,ramo,X,Y\n1,Bob's,1,10,20\n2,Bob's,1,30.5,40\n3,Bob's,2,50,60\n");
    ToolRun check = TrackDb("check " + Q(dir.path));
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("note:"), std::string::npos) << "citext ignores case: " << check.out;
    // Values that do not fit the columns are refused, and nothing of the file is added.
    std::ofstream(dir.file("big.csv")) << "ordinale,tratto,ramo,X,Y\n9,new,1,1,1\n"
                                          "10,new,99999,1,1\n";
    EXPECT_EQ(TrackDb("import " + Q(db) + " " + Q(dir.file("big.csv"))).status, 1);
    EXPECT_EQ(TrackDb("list " + Q(db)).out, "abc,1,1\nBob's,2,3\n");

    ToolRun away = TrackDb("list 'host=/nonexistent port=5999 dbname=x password=Sesame123'", true);
    EXPECT_EQ(away.status, 1);
    EXPECT_NE(away.out.find("server /nonexistent:5999"), std::string::npos) << away.out;
    EXPECT_EQ(away.out.find("Sesame123"), std::string::npos) << away.out;
}

TEST(TrackDbServer, CopyMovesAWholeStoreBetweenAFileAndAServerAndBack) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("in.csv")) << "ordinale,tratto,ramo,X,Y\n1,O'Brien,1,100.25,-3\n"
                                         "2,O'Brien,1,900,500\n3,O'Brien,2,0.1,1234.568\n"
                                         "1,\"a, b\",1,5,5\n";
    TrackDb("import " + Q(dir.path) + " " + Q(dir.file("in.csv")));
    const std::string db = ServerStore();
    ASSERT_FALSE(db.empty());
    ToolRun there = TrackDb("copy " + Q(dir.path) + " " + Q(db), true);
    EXPECT_EQ(there.status, 0) << there.out;
    EXPECT_NE(there.out.find("copied 4 point(s) of 2 track(s)"), std::string::npos) << there.out;
    TempFolder back;
    ToolRun home = TrackDb("copy " + Q(db) + " " + Q(back.file("copy.db")), true);
    EXPECT_EQ(home.status, 0) << home.out;
    for (const std::string& store : {dir.path, db, back.file("copy.db")}) {
        EXPECT_EQ(TrackDb("list " + Q(store)).out, "\"a, b\",1,1\nO'Brien,2,3\n") << store;
        EXPECT_EQ(TrackDb("export " + Q(store) + " o\\'brien --csv").out,
                  "ordinale,tratto,ramo,X,Y\n1,O'Brien,1,100.25,-3\n2,O'Brien,1,900,500\n"
                  "3,O'Brien,2,0.1,1234.568\n")
            << store;
    }
    EXPECT_EQ(TrackDb("check " + Q(back.file("copy.db"))).out.find("note:"), std::string::npos);
    // Only into an empty store: copying again changes nothing.
    EXPECT_EQ(TrackDb("copy " + Q(dir.path) + " " + Q(db)).status, 1);
    EXPECT_EQ(TrackDb("list " + Q(db)).out, "\"a, b\",1,1\nO'Brien,2,3\n");
    // Names that the file tells apart by case would merge on the server: nothing is copied.
    TempFolder cased;
    MakeStore(cased.file("mappa.mdb"),
              "ordinale INTEGER, tratto TEXT, ramo INTEGER, X REAL, Y REAL");
    AddBranch(cased.file("mappa.mdb"), "River", 1, 1, 2);
    AddBranch(cased.file("mappa.mdb"), "river", 1, 1, 2);
    const std::string other = ServerStore();
    ToolRun merged = TrackDb("copy " + Q(cased.path) + " " + Q(other), true);
    EXPECT_EQ(merged.status, 1);
    EXPECT_NE(merged.out.find("differ only in case"), std::string::npos) << merged.out;
    EXPECT_EQ(TrackDb("list " + Q(other), true).out.find("River"), std::string::npos)
        << "not even the table is left";
}

namespace {
// Runs the store's example in a fresh working folder, as scripts/run.sh does: its setup
// script, then ctlhost on its script. The output lines of ctlhost.
std::string RunStoreExample(const std::string& name, const std::string& mappaConn) {
    const char* examples = std::getenv("CTL_EXAMPLES");
    const char* trackdb = std::getenv("TRACKDB");
    const char* host = std::getenv("CTLHOST");
    EXPECT_TRUE(examples && trackdb && host);
    if (!examples || !trackdb || !host) return {};
    TempFolder work;
    std::filesystem::create_directories(work.file("build"));
    std::filesystem::create_symlink(std::filesystem::path(trackdb).parent_path(),
                                    work.file("build/bin"));
    std::filesystem::create_symlink(examples, work.file("examples"));
    const std::string setup = "cd " + Q(work.path) + " && MAPPA_CONN=" + Q(mappaConn) + " bash " +
                              Q(std::string(examples) + "/" + name + ".sh") + " > setup.log 2>&1";
    EXPECT_EQ(std::system(setup.c_str()), 0) << "the setup failed";
    const std::string run = "cd " + Q(work.path) + " && " + host + " " +
                            Q(std::string(examples) + "/" + name + ".jsonl") + " 2>/dev/null";
    FILE* p = popen(run.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    return out;
}
}  // namespace

TEST(StoreScript, TheStoreExamplesRunUnchangedOnAServer) {
    for (const char* name : {"map_store", "map_river", "map_drawing"}) {
        const std::string onFile = RunStoreExample(name, "");
        EXPECT_NE(onFile.find("result"), std::string::npos) << name << ":\n" << onFile;
        const std::string db = ServerStore();
        ASSERT_FALSE(db.empty());
        EXPECT_EQ(RunStoreExample(name, db), onFile) << name;
    }
}

TEST(TrackDb, AOnePointBranchIsAGeoJsonPoint) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("in.csv")) << "ordinale,tratto,ramo,X,Y\n1,t,1,10,20\n2,t,1,30,40\n"
                                         "3,t,2,5,6\n";
    ASSERT_EQ(TrackDb("import " + Q(dir.path) + " " + Q(dir.file("in.csv"))).status, 0);
    auto geo = ctl::Json::parse(TrackDb("export " + Q(dir.path) + " t --geojson").out);
    ASSERT_TRUE(geo);
    const auto& features = geo->find("features")->items;
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].find("geometry")->find("type")->s, "LineString");
    const ctl::Json* point = features[1].find("geometry");
    EXPECT_EQ(point->find("type")->s, "Point");
    EXPECT_EQ(point->find("coordinates")->dump(), "[5,6]");
}

TEST(TrackDb, ANameThatIsNoTextIsRefusedWithItsLine) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("nul.csv"), std::ios::binary)
        << "ordinale,tratto,ramo,X,Y\n1,ok,1,1,1\n2,a" << std::string(1, '\0') << "b,1,1,1\n";
    ToolRun r = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("nul.csv")), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 3: the track name holds a NUL character"), std::string::npos)
        << r.out;
    std::ofstream(dir.file("latin1.csv"), std::ios::binary)
        << "ordinale,tratto,ramo,X,Y\n1,caf\xE9,1,1,1\n";
    r = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("latin1.csv")), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 2: the track name is not UTF-8 text"), std::string::npos) << r.out;
    EXPECT_EQ(TrackDb("list " + Q(dir.path)).out, "");
}

TEST(TrackDb, AFieldInAnErrorIsCutToASensibleLength) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("big.csv"))
        << "ordinale,tratto,ramo,X,Y\n1,t,1," << std::string(100000, '7') << "x,1\n";
    ToolRun r = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("big.csv")), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_LT(r.out.size(), 300u) << r.out.substr(0, 300);
    EXPECT_NE(r.out.find("line 2: X must be a number"), std::string::npos) << r.out.substr(0, 300);
    EXPECT_NE(r.out.find("(100001 bytes)"), std::string::npos) << r.out.substr(0, 300);
}

TEST(TrackDb, CreateWithATrailingSlashMakesAFolderAndABadCommandLineSaysWhatIsWrong) {
    TempFolder dir;
    ToolRun made = TrackDb("create " + Q(dir.file("new/")), true);
    EXPECT_EQ(made.status, 0) << made.out;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("new")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("new/mappa.mdb")));
    ToolRun wrong = TrackDb("list", true);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out.rfind("trackdb: list takes 1 argument, not 0\n", 0), 0u) << wrong.out;
    EXPECT_NE(wrong.out.find("usage:"), std::string::npos);
    wrong = TrackDb("export " + Q(dir.file("new/")) + " t --kml", true);
    EXPECT_EQ(wrong.out.rfind("trackdb: export writes --csv or --geojson, not '--kml'", 0), 0u)
        << wrong.out;
    EXPECT_EQ(TrackDb("frobnicate", true).out.rfind("trackdb: unknown command 'frobnicate'", 0),
              0u);
}

TEST(TrackDb, PathsWithQuotesAndSemicolonsAreTheFilesTheyName) {
    TempFolder dir;
    const std::string odd = dir.file("we\"ird;data source=x.mdb");
    ToolRun made = TrackDb("create " + Q(odd), true);
    EXPECT_EQ(made.status, 0) << made.out;
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(dir.file("we")));
    EXPECT_FALSE(std::filesystem::exists("x.mdb"));
    EXPECT_EQ(TrackDb("check " + Q(odd)).status, 0);
    std::filesystem::create_directories(dir.file("f\"o;l"));
    EXPECT_EQ(TrackDb("create " + Q(dir.file("f\"o;l")), true).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("f\"o;l/mappa.mdb")));
}

TEST(TrackDb, BranchesMustRunWithoutAGapAndCheckWarnsOfStoresWhereTheyDoNot) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("gap.csv")) << "ordinale,tratto,ramo,X,Y\n1,t,1,1,1\n2,t,3,1,1\n";
    ToolRun r = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("gap.csv")), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("branch 2 would be missing"), std::string::npos) << r.out;
    EXPECT_EQ(TrackDb("list " + Q(dir.path)).out, "");
    // A store made otherwise: check says what the control will not play, and which numbers
    // are kept as text.
    TempFolder other;
    MakeStore(other.file("mappa.mdb"),
              "ordinale TEXT, tratto TEXT COLLATE NOCASE, ramo INTEGER, X REAL, Y REAL");
    AddBranch(other.file("mappa.mdb"), "t", 1, 1, 2);
    AddBranch(other.file("mappa.mdb"), "t", 3, 3, 2);
    ToolRun check = TrackDb("check " + Q(other.path));
    EXPECT_EQ(check.status, 0);
    EXPECT_NE(check.out.find("warning: the column ordinale is of type text"), std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("warning: track 't' has the branches 1, 3"), std::string::npos)
        << check.out;
}

TEST(TrackDb, ARowWithAnEmptyValueIsNamedAndNothingHalfIsExported) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    AddBranch(dir.file("mappa.mdb"), "t", 1, 1, 3);
    OpenFile(dir.file("mappa.mdb"), false)->Execute("UPDATE MAPPA SET X = NULL WHERE ordinale = 2");
    for (const char* format : {"--csv", "--geojson"}) {
        ToolRun r = TrackDb("export " + Q(dir.path) + " t " + format, true);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.rfind("trackdb: track 't', row 2 (branch 1, ordinal 2): X is empty", 0), 0u)
            << r.out;
        EXPECT_EQ(TrackDb("export " + Q(dir.path) + " t " + format).out, "") << format;
    }
}

TEST(TrackDbServer, NamesFoldAToZOnlyAndCopyRoundTripsAndNothingLeaksOrIsNoticed) {
    TempFolder dir;
    TrackDb("create " + Q(dir.path));
    std::ofstream(dir.file("in.csv")) << "ordinale,tratto,ramo,X,Y\n1,\xC3\x89"
                                         "clair,1,1,1\n"
                                         "1,\xC3\xA9"
                                         "clair,1,2,2\n1,River,1,3,3\n2,river,2,4,4\n";
    ToolRun imported = TrackDb("import " + Q(dir.path) + " " + Q(dir.file("in.csv")), true);
    ASSERT_EQ(imported.status, 0) << imported.out;
    const std::string listed =
        "River,2,2\n\xC3\x89"
        "clair,1,1\n\xC3\xA9"
        "clair,1,1\n";
    EXPECT_EQ(TrackDb("list " + Q(dir.path)).out, listed);
    const std::string db = ServerStore();
    ASSERT_FALSE(db.empty());
    // The server's own notices (an extension already there ...) stay out of the output.
    ToolRun there = TrackDb("copy " + Q(dir.path) + " " + Q(db), true);
    EXPECT_EQ(there.status, 0) << there.out;
    EXPECT_EQ(there.out.find("NOTICE"), std::string::npos) << there.out;
    EXPECT_EQ(TrackDb("list " + Q(db)).out, listed);
    TempFolder back;
    ToolRun home = TrackDb("copy " + Q(db) + " " + Q(back.file("m.mdb")), true);
    EXPECT_EQ(home.status, 0) << home.out;
    EXPECT_EQ(TrackDb("list " + Q(back.file("m.mdb"))).out, listed);
    ToolRun check = TrackDb("check " + Q(db), true);
    EXPECT_EQ(check.out.find("note:"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("NOTICE"), std::string::npos) << check.out;

    // A connection string libpq cannot read: its password is shown nowhere.
    for (const std::string bad :
         {"postgresql://ann:Sesame%zz@db.example/tracks", "host=db.example password='Sesame123"}) {
        ToolRun r = TrackDb("list " + Q(bad), true);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.find("Sesame"), std::string::npos) << r.out;
        TempFolder conn;
        std::ofstream(conn.file("mappa.conn")) << bad << "\n";
        r = TrackDb("check " + Q(conn.path), true);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.find("Sesame"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(conn.file("mappa.conn")), std::string::npos) << r.out;
    }
}

// The setup scripts find the store tool where an installed or a built tree puts it: on the
// PATH, or beside ctlhost; not only in a build/bin under the working folder.
TEST(StoreScript, SetupScriptsFindTheToolOnThePathOrBesideTheHost) {
    const char* examples = std::getenv("CTL_EXAMPLES");
    const char* trackdb = std::getenv("TRACKDB");
    const char* host = std::getenv("CTLHOST");
    ASSERT_TRUE(examples && trackdb && host);
    const std::string bin = std::filesystem::path(trackdb).parent_path().string();
    const std::string script = Q(std::string(examples) + "/map_river.sh");
    for (const std::string& env : {"env -u TRACKDB -u CTLHOST PATH=" + Q(bin) + ":\"$PATH\"",
                                   "env -u TRACKDB CTLHOST=" + Q(host)}) {
        TempFolder work;  // no build/bin here
        const std::string cmd =
            "cd " + Q(work.path) + " && " + env + " bash " + script + " > setup.log 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_TRUE(std::filesystem::exists(work.file("out/map_river/mappa.mdb"))) << env;
    }
}
