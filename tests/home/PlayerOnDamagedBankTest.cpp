// The demonstration player on a damaged bank: every damage of the road's table that still lets
// a practice start, and step lines that end in timed steps or without their last step, meet the
// player; the demonstration ends, the program lives on and the panel comes back.
#include "DamageRoad.h"
#include "home/UnitPanel.h"

namespace {

// Unit 0's step file cut after question 1's line `first[1] - 1 - dropLast`, where it ends; the
// codes of its last `recoded` lines become `code`. Unit 0 then holds question 1 alone.
std::function<void(const QString&)> question1Ending(int dropLast, const char* code, int recoded)
{
    return [=](const QString& app) {
        const std::vector<int16_t> first = questionset::readFirstStepLines(data(app, "288870.mxy"));
        ASSERT_GE(first.size(), 2u);
        const int last = first[1] - 1 - dropLast; // question 1's lines are first[0] .. first[1] - 1
        ASSERT_GT(last - recoded, first[0]);
        QList<QByteArray> lines = bytesOf(data(app, "288820.mxy")).split('\n').mid(0, last);
        for (int k = 1; k <= recoded; ++k)
            lines[last - k].replace(7, 4, code);
        put(data(app, "288820.mxy"), lines.join('\n') + '\n');
        // The unit keeps question 1 alone, with the steps left, so that the session start,
        // which refuses a step block cut short, lets the practice begin.
        QList<QByteArray> questions = bytesOf(data(app, "288870.mxy")).split('\n');
        questions[0].replace(4, 2, QByteArray::number(last - first[0] + 1).rightJustified(2, '0'));
        put(data(app, "288870.mxy"), questions[0] + '\n');
        QList<QByteArray> index = bytesOf(data(app, "288891.mxy")).split('\n');
        index[1].replace(0, 2, "01");
        put(data(app, "288891.mxy"), index.join('\n'));
    };
}

// Damages the player meets on its own: question 1's step lines end in timed steps with no last
// step after them (which once recursed until the stack ran out), or end without any last step.
const std::vector<Case>& playerCases()
{
    static const std::vector<Case> table = {
        {"question 1 ends in a timed step where the step file ends", question1Ending(0, "8888", 1), Expect::AnyOutcome},
        {"question 1 ends in two timed steps where the step file ends", question1Ending(0, "8888", 2),
         Expect::AnyOutcome},
        {"question 1 without its last step where the step file ends", question1Ending(1, nullptr, 0),
         Expect::AnyOutcome},
    };
    return table;
}

// The road's damages to the bank's files that still let a practice start: the ones the player
// can meet.
std::vector<const Case*> playerTable()
{
    static const char* const kReachThePanel[] = {"sMenu.sys", "zero-byte", "product file", "bank version",
                                                 "bank index cut", "question file non-numeric",
                                                 "question file huge", "step ", "editor pictures", "home and panel"};
    std::vector<const Case*> table;
    for (const Case& c : cases())
        for (const char* prefix : kReachThePanel)
            if (QByteArray(c.name).startsWith(prefix)) {
                table.push_back(&c);
                break;
            }
    for (const Case& c : playerCases())
        table.push_back(&c);
    return table;
}

const Case& playerCase(size_t i)
{
    static const std::vector<const Case*> table = playerTable();
    return *table.at(i);
}

// The sample program without its executable, which the road does not run.
QString copySampleBank(const testsupport::TempFolder& folder)
{
    const QString from = testsupport::sampleProgramFolder();
    if (from.isEmpty())
        return {};
    const QString to = folder.file(QStringLiteral("app"));
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString relative = f.mid(from.size());
        if (relative.startsWith(QStringLiteral("/ksdata/")) || QFileInfo(f).isExecutable())
            continue;
        QDir().mkpath(QFileInfo(to + relative).absolutePath());
        QFile::copy(f, to + relative);
    }
    QDir().mkpath(to + QStringLiteral("/ksdata"));
    return to;
}

class PlayerOnDamagedBank : public ::testing::TestWithParam<size_t> {};

} // namespace

// Every damage of the bank that the road's table makes and that lets a practice start, and those
// above, meets the demonstration player: a practice of unit 0 is started, question 1's demonstration requested from the panel and played on
// hand-ticked timers. Wherever the road reaches the panel, the demonstration ends, the program
// lives on and the panel comes back with its question reload armed.
TEST_P(PlayerOnDamagedBank, TheDemonstrationEndsAndThePanelComesBack)
{
    const Case& c = playerCase(GetParam());
    const bool playerOnly = GetParam() >= playerTable().size() - playerCases().size();
    SCOPED_TRACE(c.name);
    testsupport::TempFolder dir;
    const QString app = copySampleBank(dir);
    ASSERT_FALSE(app.isEmpty());
    ASSERT_NO_FATAL_FAILURE(c.damage(app));
    resetDemoState();

    bool reached = false, ended = false, panelBack = false, reloadArmed = false, stillRunning = true;
    int rounds = 0;
    Seen seen;
    {
        Watchdog watchdog(c.name);
        Road road(app); // the program's wiring, the player's hand-over included
        FrmYanShi::setTimerFactory([](int) { return std::make_unique<ManualTimer>(); });
        if (road.openUnitPanel()) {
            FrmFengmian* page = WindowInstance<FrmFengmian>::get();
            page->ClickBotn_Click(unitpanel::FirstFilterButton); // all its questions
            page->ClickBotn_Click(unitpanel::StartButton); // start
            settle();
        }
        if (FrmTm::isLoaded() && FrmMain::isLoaded()) {
            FrmTm* panel = FrmTm::get();
            panel->TimerREDO.onTick();
            FrmMain::get()->engine().Timer2_Tick();
            panel->CmdGN_Click(panel::Command::Demonstration); // the demonstration
            panel->TimStartYS.onTick();
            panel->TimStartYS.onTick();
            reached = FrmYanShi::isLoaded();
            for (; rounds < 20000 && FrmYanShi::isLoaded(); ++rounds) {
                DemoEngine& e = FrmYanShi::get()->engine();
                for (EditorTimer* t : {&e.TimEnd(), &e.Timer2(), &e.Timer1(), &e.Timer3(), &e.Timer4(), &e.Timer5(),
                                       &e.TimerRM(), &e.TimerRS()}) {
                    if (FrmYanShi::isLoaded())
                        static_cast<ManualTimer*>(t)->tick();
                }
            }
            ended = !FrmYanShi::isLoaded();
            stillRunning = sessionState().demoRunning;
            panelBack = FrmTm::isLoaded() && FrmTm::get()->isVisible();
            reloadArmed = FrmTm::isLoaded() && FrmTm::get()->TimerREDO.isEnabled();
            if (reloadArmed)
                FrmTm::get()->TimerREDO.onTick(); // the question reload after the demonstration
            settle();
        }
        if (FrmYanShi::isLoaded())
            WindowInstance<FrmYanShi>::unload();
        FrmYanShi::setTimerFactory({});
        demoHooks() = DemoHooks{};
        seen = road.seen;
    }
    const QString summary = seen.summary();
    if (playerOnly || c.roadCompletes) {
        EXPECT_TRUE(reached) << "the demonstration is shown: " << qPrintable(summary);
    }
    if (reached) {
        EXPECT_TRUE(ended) << "it ends (" << rounds << " rounds)";
        EXPECT_FALSE(stillRunning);
        EXPECT_TRUE(panelBack) << "the panel comes back";
        EXPECT_TRUE(reloadArmed) << "with its question reload";
    }
    std::fprintf(stderr, "[player] %s -> reached %d, ended after %d rounds\n", c.name, reached, rounds);
}

INSTANTIATE_TEST_SUITE_P(Damage, PlayerOnDamagedBank, ::testing::Range<size_t>(0, playerTable().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = playerCase(info.param).name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return n;
                         });
