// The start and what a kill, or someone else, left in the folders it writes: temporaries of
// replacements, sets of files under way, and files planted there.
#include "FrmStartFixture.h"

// A save or an update killed half-way leaves temporaries of records, of a book pair's side
// files, of bank files and of the program folder's own files (the product file); the start
// removes them all from every folder the program writes, and keeps the files and whatever
// else those folders hold.
TEST_F(FrmStartTest, TheStartRemovesTheTemporariesOfAKilledSaveOrUpdate)
{
    program.writeBytes(QStringLiteral("ksdata/288862.mxy"), "0101");
    program.writeBytes(QStringLiteral("ksdata/288872.mxy"), "T");
    const QStringList stale{QStringLiteral("ksdata/288862.mxy.Ab12Cd"), QStringLiteral("ksdata/288872.mxy.pair.AbC123"),
                            QStringLiteral("ksdata/288862.mxy.pair.x9Y8z7"), QStringLiteral("wydata/288892.mxy.Qw3Er4"),
                            QStringLiteral("ksdata/288893.mxy.wtmp-Ab12Cd"), QStringLiteral("wydata/l20001.mxy.wtmp-Qw3Er4"),
                            QStringLiteral("ver.txt.wtmp-DkuoXm"), QStringLiteral("uprun.dll.wtmp-a1b2c3"),
                            QStringLiteral("examdata/paper.doc.wtmp-Zz9Yy8")};
    const QStringList unrelated{QStringLiteral("notes.txt"), QStringLiteral("ver.txt.backup"), QStringLiteral("ksdata/288862.mxy.keep"),
                                QStringLiteral("examdata/paper.doc"), QStringLiteral("wydata/photo.wtmp-12345")};
    const QByteArray ver = program.readBytes(QStringLiteral("ver.txt"));
    startOver(program, stale, unrelated);
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288862.mxy")), QByteArray("0101"));
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288872.mxy")), QByteArray("T"));
    EXPECT_EQ(program.readBytes(QStringLiteral("ver.txt")), ver);
}

// A set of files that a kill stopped half-way is settled by the start in the folder of its
// journal: a committed one (the records of a draw) completed, a pending one (an update's
// files still downloading) dropped with its side files, the files it named kept.
TEST_F(FrmStartTest, TheStartCompletesACommittedSetAndDropsAPendingOne)
{
    for (const char* name : {"ksdata/288891.mxy", "ksdata/288892.mxy", "wydata/l20001.mxy"})
        program.writeBytes(QString::fromLatin1(name), "old");
    program.writeBytes(QStringLiteral("ksdata/288891.mxy.pair"), "new 1");
    program.writeBytes(QStringLiteral("ksdata/") + fileset::journalName(), "replace\r\n288891.mxy\r\n288892.mxy\r\nend\r\n");
    program.writeBytes(QStringLiteral("wydata/l20001.mxy.pair"), "downloading");
    program.writeBytes(fileset::journalName(), "pending\r\nwydata/l20001.mxy\r\nwydata/288895.mxy\r\nend\r\n");
    startWindow();
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288891.mxy")), QByteArray("new 1"));
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288892.mxy")), QByteArray("old")); // replaced before the kill
    EXPECT_EQ(program.readBytes(QStringLiteral("wydata/l20001.mxy")), QByteArray("old"));
    for (const QString& gone : {QStringLiteral("ksdata/288891.mxy.pair"), QStringLiteral("ksdata/") + fileset::journalName(),
                                QStringLiteral("wydata/l20001.mxy.pair"), fileset::journalName()})
        EXPECT_FALSE(QFile::exists(program.file(gone))) << gone.toStdString();
}

// A kill while the settings file was written leaves its temporaries beside it, in the user's
// settings folder: the start removes them and leaves the settings file and anything else there.
TEST_F(FrmStartTest, TheStartRemovesTheSettingsFilesTemporaries)
{
    program.writeLines(QStringLiteral("wydata/288892.mxy"), {QStringLiteral("1")}); // not the first run: nothing written
    TempFolder settings;
    IniRegistry ini(settings.file(QStringLiteral("registry.ini")));
    settings.writeBytes(QStringLiteral("registry.ini"), "[Software]\nProPath12=x\n");
    const QStringList stale{QStringLiteral("registry.ini.ghlsLt"), QStringLiteral("registry.ini.AGltLq"),
                            QStringLiteral("registry.ini.wtmp-Ab12Cd")};
    const QStringList kept{QStringLiteral("registry.ini.lock"), QStringLiteral("registry.ini.bak"), QStringLiteral("other.ini.ghlsLt")};
    platform.registry = &ini;
    startOver(settings, stale, kept);
    EXPECT_EQ(settings.readBytes(QStringLiteral("registry.ini")), QByteArray("[Software]\nProPath12=x\n"));
}

// Files planted in the program folder that the program did not write (a user's, a neighbour's
// on a shared folder, a copied-in records folder): whatever they say, the start writes, renames,
// removes and re-modes nothing outside the program folder, reads no journal that is not a plain
// file of a size the program writes, applies no journal cut short, removes the side files and
// journals that no set accounts for, reaches the home page, and logs what it did. A set that
// cannot be completed stays and is named (its journal and the file that stops it) for the box
// the home page shows.
TEST_F(FrmStartTest, FilesPlantedInTheProgramFolderAreNeverFollowedOutOfIt)
{
    const QString journal = fileset::journalName();
    const QString kj = QStringLiteral("ksdata/") + journal;
    using Plant = std::function<void(const TempFolder& p, const QString& outside)>;
    const auto link = [](const QString& target, const QString& at) { ASSERT_TRUE(QFile::link(target, at)); };
    const struct {
        const char* what;
        Plant plant;
        std::map<QString, const char*> after; // a file's content after the start; nullptr: gone
        QString stuckAt;                      // the file that stops a set left standing
    } rows[] = {
        {"a committed journal naming a file through a linked folder",
         [&](const TempFolder& p, const QString& outside) {
             link(outside, p.file("ksdata/lnk"));
             p.writeBytes(kj, "replace\r\nlnk/victim\r\nend\r\n");
         },
         {{kj, nullptr}}, {}},
        {"a pending journal naming a file through a linked folder",
         [&](const TempFolder& p, const QString& outside) {
             link(outside, p.file("lnk2"));
             p.writeBytes(journal, "pending\r\nlnk2/notes.txt\r\nend\r\n");
         },
         {{journal, nullptr}}, {}},
        {"a side file that is a link",
         [&](const TempFolder& p, const QString& outside) {
             p.writeBytes("ksdata/288890.mxy", "1\r\n");
             QFile::setPermissions(p.file("ksdata/288890.mxy"), QFileDevice::Permissions(0x6666));
             link(outside + "/victim", p.file("ksdata/288890.mxy.pair"));
             p.writeBytes(kj, "replace\r\n288890.mxy\r\nend\r\n");
         },
         {{"ksdata/288890.mxy", "1\r\n"}, {"ksdata/288890.mxy.pair", nullptr}, {kj, nullptr}}, {}},
        {"a book's side file that is a link, with no journal",
         [&](const TempFolder& p, const QString& outside) {
             p.writeBytes("ksdata/288862.mxy", "0101\r\n");
             link(outside + "/victim", p.file("ksdata/288862.mxy.pair"));
             p.writeBytes("ksdata/288872.mxy.pair", "F\r\n");
         },
         {{"ksdata/288862.mxy", "0101\r\n"}, {"ksdata/288862.mxy.pair", nullptr}, {"ksdata/288872.mxy.pair", nullptr}}, {}},
        {"a pending journal naming the folder itself",
         [&](const TempFolder& p, const QString&) { p.writeBytes(journal, "pending\r\n.\r\nend\r\n"); }, {{journal, nullptr}}, {}},
        {"a committed journal naming the folder itself",
         [&](const TempFolder& p, const QString&) { p.writeBytes(journal, "replace\r\n.\r\nend\r\n"); }, {{journal, nullptr}}, {}},
        {"a FIFO as journal",
         [&](const TempFolder& p, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(p.file(kj)).constData(), 0600), 0);
         },
         {{kj, nullptr}}, {}},
        {"a 50 MB journal",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy", "old");
             p.writeBytes("ksdata/288891.mxy.pair", "planted");
             p.writeBytes(kj, "replace\r\n288891.mxy\r\n" + QByteArray(50 * 1024 * 1024, 'x') + "\r\nend\r\n");
         },
         {{"ksdata/288891.mxy", "old"}, {"ksdata/288891.mxy.pair", nullptr}, {kj, nullptr}}, {}},
        {"a journal of the largest size, every line another name",
         [&](const TempFolder& p, const QString&) {
             QByteArray bytes = "replace\r\n";
             for (int i = 0; bytes.size() < fileset::MaxJournalBytes - 32; ++i)
                 bytes += "n" + QByteArray::number(i) + "\r\n";
             p.writeBytes(kj, bytes + "end\r\n");
         },
         {{kj, nullptr}}, {}},
        {"a journal cut short",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy", "old 1");
             p.writeBytes("ksdata/288892.mxy", "old 2");
             p.writeBytes("ksdata/288891.mxy.pair", "new 1");
             p.writeBytes("ksdata/288892.mxy.pair", "new 2");
             p.writeBytes(kj, "replace\r\n288891.mxy\r\n2888");
         },
         {{"ksdata/288891.mxy", "old 1"}, {"ksdata/288892.mxy", "old 2"}, {"ksdata/288891.mxy.pair", nullptr},
          {"ksdata/288892.mxy.pair", nullptr}, {kj, nullptr}},
         {}},
        {"side files with no journal",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy.pair", "left");
             p.writeBytes("ksdata/182420.mxy.pair", "left");
             p.writeBytes("wydata/288870.mxy.pair", "left");
         },
         {{"ksdata/288891.mxy.pair", nullptr}, {"ksdata/182420.mxy.pair", nullptr}, {"wydata/288870.mxy.pair", nullptr}}, {}},
        {"a folder as journal", [&](const TempFolder& p, const QString&) { p.mkdir(kj); }, {}, kj},
        {"a committed set with a folder in a member's place",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy", "old 1");
             p.mkdir("ksdata/288892.mxy");
             p.writeBytes("ksdata/288891.mxy.pair", "new 1");
             p.writeBytes("ksdata/288892.mxy.pair", "new 2");
             p.writeBytes("ksdata/182420.mxy.pair", "no member");
             p.writeBytes(kj, "replace\r\n288891.mxy\r\n288892.mxy\r\nend\r\n");
         },
         {{"ksdata/288891.mxy", "new 1"}, {"ksdata/288892.mxy.pair", "new 2"}, {"ksdata/182420.mxy.pair", nullptr}},
         QStringLiteral("ksdata/288892.mxy")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder outer;
        const QString outside = outer.file("outside");
        outer.writeBytes("outside/victim", "precious-old");
        QFile::setPermissions(outer.file("outside/victim"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        outer.writeBytes("outside/victim.pair", "attacker-new");
        outer.writeBytes("outside/notes.txt.pair", "planted");
        outer.writeBytes("program.pair", "beside the program folder");
        TempFolder p;
        for (const char* name : {"ver.txt", "wydata/288892.mxy", "wydata/288891.mxy", "wydata/288901.mxy"})
            p.writeBytes(QString::fromLatin1(name), program.readBytes(QString::fromLatin1(name)));
        p.mkdir("ksdata");
        r.plant(p, outside);
        const auto before = testsupport::lookOf(outer.path());
        // "." names the folder, whose side file lies beside it.
        const QString beside = p.path() + QStringLiteral(".pair");
        QFile::copy(outer.file("program.pair"), beside);
        (void)records::unsavedAtStartToTell();
        resetSessionState();
        platform.programFolder = p.path();
        home.shows = 0;

        startWindow()->Timer1->onTick();

        EXPECT_EQ(home.shows, 1);
        EXPECT_EQ(testsupport::lookOf(outer.path()), before);
        {
            QFile besideFile(beside);
            EXPECT_TRUE(besideFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(besideFile.readAll(), outer.readBytes("program.pair"));
        }
        QFile::remove(beside);
        for (const auto& [name, bytes] : r.after) {
            if (bytes)
                EXPECT_EQ(p.readBytes(name), QByteArray(bytes)) << name.toStdString();
            else
                EXPECT_FALSE(QFileInfo(p.file(name)).exists() || QFileInfo(p.file(name)).isSymLink()) << name.toStdString();
        }
        const std::vector<records::UnsavedAtStart> named = records::unsavedAtStartToTell();
        if (r.stuckAt.isEmpty()) {
            EXPECT_TRUE(named.empty());
        } else {
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named.front().path, p.file(r.stuckAt));
            EXPECT_EQ(named.front().error.setJournal, p.file(kj));
            EXPECT_TRUE(QFileInfo::exists(p.file(kj)));
        }
        // What the start did is in the session log.
        EXPECT_TRUE(p.readBytes("ksdata/20240102030405.txt").contains(cp936::encode(QStringLiteral("启动时"))));
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
