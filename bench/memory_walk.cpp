// Memory of the editor over a whole bank, the way a session meets it: the home page of the
// sample program is built and closed first, as when a session starts from it; then the
// resident size with question 1 of the first question set laid out and painted, then the
// largest resident size while every step of every question set is laid out and painted in
// the editor window (bench/BankWalk.h).
//
//   bench_memory_walk [--practice] [data folder] [picture budget in MiB]
//   (default: the sample bank beside the build, the cache's own budget; the home page closed
//   as a paper's start closes it, or with --practice as a practice's, which holds its pictures)
//
// A bank ten times the sample's size is written by bench/make_big_bank.py.
#include "BankWalk.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

// As the session start does before it closes the home page. Earlier builds have no hold:
// there every start closes the page as a paper's does.
template <class Cache = void>
void holdHomePictures(bool hold)
{
#ifdef BENCH_PICTURE_CACHE
    using Picked = std::conditional_t<std::is_void_v<Cache>, pictures::PictureCache, Cache>;
    if constexpr (requires(Picked& c) { c.holdKept(hold); })
        Picked::shared().holdKept(hold);
#else
    (void)hold;
#endif
}

int main(int argc, char** argv)
{
    benchx::choosePlatform(argc, argv);
    bool practice = false;
    if (argc > 1 && std::strcmp(argv[1], "--practice") == 0) {
        practice = true;
        --argc;
        std::memmove(argv + 1, argv + 2, sizeof(char*) * size_t(argc));
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QString data = argc > 1 ? QString::fromLocal8Bit(argv[1]) : benchwalk::sampleDataPath();
    if (!data.endsWith('/'))
        data += '/';
#ifdef BENCH_PICTURE_CACHE
    if (argc > 2)
        pictures::PictureCache::shared().setBudget(qint64(QByteArray(argv[2]).toDouble() * 1048576));
#endif
    const std::vector<int> sets = benchwalk::questionSets(data);
    if (sets.empty()) {
        std::fprintf(stderr, "no question sets in %s\n", qPrintable(data));
        return 1;
    }
    FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
    QTemporaryDir program;
    if (!benchwalk::openSampleCopy(program).isEmpty()) {
        WindowInstance<FrmFengmian>::get();
        holdHomePictures(practice);
        benchwalk::unloadHomePage();
    }
    const long afterHome = benchwalk::statusKiB("VmRSS:");
    benchwalk::startSet(data, sets.front());
    long atQ1 = 0;
    long anonAtQ1 = 0;
    {
        FrmMain w;
        w.Show();
        benchx::waitExposed(w);
        w.engine().setData();
        benchx::present(w);
        QApplication::processEvents();
        benchwalk::waitForPrepared(300);
        atQ1 = benchwalk::statusKiB("VmRSS:");
        anonAtQ1 = benchwalk::statusKiB("RssAnon:");

        long peak = atQ1;
        benchwalk::WalkOptions options;
        options.afterStep = [&](const benchwalk::StepVisit&) { peak = std::max(peak, benchwalk::statusKiB("VmRSS:")); };
        const benchwalk::WalkResult r = benchwalk::walk(w, data, options);
        const long end = benchwalk::statusKiB("VmRSS:");
        std::printf("bank            %s\n", qPrintable(data));
        std::printf("question sets   %zu\n", sets.size());
        std::printf("steps walked    %zu\n", r.steps.size());
        std::printf("RSS home closed %.1f MiB\n", afterHome / 1024.0);
        std::printf("RSS at Q1       %.1f MiB\n", atQ1 / 1024.0);
        std::printf("own at Q1       %.1f MiB (anonymous)\n", anonAtQ1 / 1024.0);
        std::printf("peak RSS walk   %.1f MiB (VmHWM %.1f MiB)\n", peak / 1024.0, benchwalk::statusKiB("VmHWM:") / 1024.0);
        std::printf("RSS at the end  %.1f MiB\n", end / 1024.0);
        std::printf("peak - Q1       %.1f MiB\n", (peak - atQ1) / 1024.0);
        std::printf("picture cache   %s\n", qPrintable(benchwalk::cacheFigures()));
    }
    FrmMain::setScreenProbe({});
    return 0;
}
