// The set writer's own guards (each caller checks some of them first, so only these tests hold
// them), and the journal's names: whatever a journal in the folder says, nothing outside the
// folder is written, renamed or removed.
#include "formats/FileSet.h"
#include "formats/RunError.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using testsupport::TempFolder;
using testsupport::lookOf;

namespace {

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The writer refuses, before anything is written, a set that a folder stands in a member's
// place of (58), and at the commit one whose member's side file is missing (75, nothing
// replaced): the member is named either way, and the folder is left as it was.
TEST(SetWriter, RefusesASetItCannotCompleteAndWritesNothing)
{
    const struct {
        const char* what;
        std::function<void(fileset::Replacement&, const TempFolder&)> build;
        std::function<void(fileset::Replacement&)> write;
        int number;
        const char* named;
    } rows[] = {
        {"a folder in a member's place",
         [](fileset::Replacement& set, const TempFolder& t) {
             t.mkdir("b");
             set.add(t.file("a"), "a-new");
             set.add(t.file("b"), "b-new");
         },
         [](fileset::Replacement& set) { set.begin(); }, RunError::FolderInPlace, "b"},
        {"a member filled by the caller left empty",
         [](fileset::Replacement& set, const TempFolder& t) {
             set.add(t.file("a"), "a-new");
             set.addFilledByCaller(t.file("c"));
         },
         [](fileset::Replacement& set) { set.commit(); }, RunError::PathFileAccess, "c"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder t;
        t.writeBytes("a", "a-old");
        try {
            fileset::Replacement set(t.path());
            r.build(set, t);
            r.write(set);
            ADD_FAILURE() << "the set was written";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number, r.number);
            EXPECT_EQ(e.path, t.file(QString::fromLatin1(r.named)));
        }
        EXPECT_EQ(t.readBytes("a"), QByteArray("a-old"));
        QStringList left = namesIn(t.path());
        left.removeAll(QStringLiteral("b"));
        EXPECT_EQ(left, QStringList{"a"});
    }
}

// A committed set that a kill left is completed before the next write in its folder (a set or a
// single file), so that the new write is not put over by the older set at the next settling.
// When it cannot be completed (a folder stands in a member's place) the write is refused naming
// the journal and that member, also for a single file; once the folder goes, the old set is
// completed first and the write goes through.
TEST(SetWriter, AnUnfinishedSetInTheFolderComesBeforeTheNextWrite)
{
    const struct {
        const char* what;
        std::vector<fileset::Member> write; // paths relative to the folder
    } writes[] = {
        {"a set of two", {{"a", "a-newer"}, {"d", "d-new"}}},
        {"a single file", {{"a", "a-newer"}}},
    };
    for (const auto& w : writes) {
        for (const bool blocked : {false, true}) {
            SCOPED_TRACE(std::string(w.what) + (blocked ? ", a folder where a member goes" : ""));
            TempFolder t;
            for (const char* name : {"a", "b", "d"})
                t.writeBytes(QString::fromLatin1(name), "old");
            t.writeBytes("a.pair", "a-set");
            t.writeBytes("b.pair", "b-set");
            t.writeBytes(fileset::journalName(), "replace\r\na\r\nb\r\nend\r\n");
            if (blocked) {
                QFile::remove(t.file("b"));
                t.mkdir("b");
            }
            std::vector<fileset::Member> members;
            for (const fileset::Member& m : w.write)
                members.push_back({t.file(m.path), m.bytes});

            if (blocked) {
                try {
                    fileset::replace(t.path(), members);
                    ADD_FAILURE() << "the write went through";
                } catch (const RunError& e) {
                    EXPECT_EQ(e.path, t.file("b"));
                    EXPECT_EQ(e.setJournal, t.file(fileset::journalName()));
                }
                EXPECT_EQ(t.readBytes("a"), QByteArray("a-set")); // carried before the member that stops it
                EXPECT_EQ(t.readBytes("d"), QByteArray("old"));
                EXPECT_TRUE(QFile::exists(t.file("b.pair")));
                QDir(t.path()).rmdir(QStringLiteral("b"));
            }
            fileset::replace(t.path(), members);
            for (const fileset::Member& m : w.write)
                EXPECT_EQ(t.readBytes(m.path), m.bytes) << m.path.toStdString();
            EXPECT_EQ(t.readBytes("b"), QByteArray("b-set"));
            // A later settling finds nothing to put over the write.
            EXPECT_TRUE(fileset::settle(t.path()));
            EXPECT_EQ(t.readBytes("a"), w.write.front().bytes);
            EXPECT_FALSE(QFile::exists(t.file(fileset::journalName())));
            EXPECT_FALSE(QFile::exists(t.file("a.pair")));
        }
    }
}

// A journal's names, committed or pending: a name that leaves the folder (a ".." part, an
// absolute name, "." or a link to a folder elsewhere) or names a bookkeeping file is no member,
// and nothing outside the folder changes, kind, mode or content. A name in a plain subfolder is
// carried.
TEST(SetWriter, AJournalsNamesNeverLeadOutOfItsFolder)
{
    const char* names[] = {"../x", "sub/../../x", "lnk/victim", "sub/lnk/victim", ".", "./", "sub/.", "x.pair",
                           "replacing.wset", "", "ABSOLUTE"};
    for (const char* state : {"replace", "pending"}) {
        for (const char* name : names) {
            SCOPED_TRACE(std::string(state) + " " + name);
            TempFolder outer;
            const QString home = outer.file("home");
            outer.writeBytes("x", "outside-old");
            outer.writeBytes("x.pair", "planted");
            outer.writeBytes("home.pair", "beside the folder");
            outer.writeBytes("elsewhere/victim", "precious-old");
            outer.writeBytes("elsewhere/victim.pair", "planted");
            QFile::setPermissions(outer.file("elsewhere/victim"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            outer.writeBytes("home/sub/kept", "old");
            outer.writeBytes("home/sub/kept.pair", "new");
            ASSERT_TRUE(QFile::link(outer.file("elsewhere"), outer.file("home/lnk")));
            ASSERT_TRUE(QFile::link(outer.file("elsewhere"), outer.file("home/sub/lnk")));
            QString n = QString::fromLatin1(name);
            if (n == QLatin1String("ABSOLUTE"))
                n = outer.file("elsewhere/victim");
            outer.writeBytes("home/" + fileset::journalName(),
                             QByteArray(state) + "\r\nsub/kept\r\n" + n.toUtf8() + "\r\nend\r\n");
            const auto outside = lookOf(outer.path(), home);

            EXPECT_TRUE(fileset::settle(home));
            EXPECT_EQ(lookOf(outer.path(), home), outside);
            EXPECT_FALSE(QFile::exists(home + "/" + fileset::journalName()));
            EXPECT_EQ(outer.readBytes("home/sub/kept"), QByteArray(state == std::string("replace") ? "new" : "old"));
        }
    }
}
