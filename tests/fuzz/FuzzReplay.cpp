// Replays a fuzz target's seed corpus and its saved crashers through the target's entry point,
// so every build runs them as an ordinary test and a fixed fault stays fixed.
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int replayAll(const QString& folder)
{
    int n = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("README.md")) || path.endsWith(QLatin1String(".gitkeep")))
            continue;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(path.toStdString());
        // A copy of exactly the input's size, so a read past the end shows under the sanitizers.
        std::vector<uint8_t> input(bytes.begin(), bytes.end());
        LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
        ++n;
    }
    return n;
}

} // namespace

TEST(FuzzReplay, SeedCorpusAndSavedCrashersPass)
{
    const QString root = QStringLiteral(FUZZ_DATA_DIR);
    const QString target = QStringLiteral(FUZZ_TARGET_NAME);
    EXPECT_GT(replayAll(root + QStringLiteral("/corpus/") + target), 0) << "the seed corpus of " << FUZZ_TARGET_NAME << " is empty";
    replayAll(root + QStringLiteral("/crashers/") + target);
}
