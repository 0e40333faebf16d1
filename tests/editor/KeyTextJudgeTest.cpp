// Key steps and the text boxes: key numbers with shift states, the key field, typed, confirmed
// and selected text, the rename box and the input-method switch.

#include "JudgeFixture.h"

#include "editor/KeyNumbers.h"
#include "platform/InputMethods.h"

namespace {

using namespace judgetest;

class KeyJudgeTest : public JudgeTest {};

TEST_F(KeyJudgeTest, KeyCodesWithTheirShiftState)
{
    struct Case {
        QString line;
        int keyCode;
        int shift;
        bool passes;
    };
    const QString keyField = QStringLiteral("P0113"); // Shift + key number 13 (Enter)
    const Case cases[] = {
        {Line(QStringLiteral("6265")), 65, 2, true},   // A with Ctrl alone
        {Line(QStringLiteral("6265")), 65, 0, false},  // Ctrl released first
        {Line(QStringLiteral("6265")), 65, 3, false},  // Ctrl with Shift
        {Line(QStringLiteral("6265")), 17, 2, false},  // the Ctrl key itself
        {Line(QStringLiteral("6013")), 13, 0, true},
        {Line(QStringLiteral("6003")), 113, 0, true},  // F2
        {Line(QStringLiteral("6409")), 119, 4, true},  // Alt+F8
        {Line(QStringLiteral("6091")), 191, 0, true},
        {Line(QStringLiteral("6099")), 190, 0, true},
        {Line(QStringLiteral("6000")), 9, 0, true},    // key number 00: Tab
        {Line(QStringLiteral("0001")), 65, 0, false},  // not a key step
        // The key field replaces the code's own key, whatever the code.
        {Line(QStringLiteral("6265")).at(86, keyField), 13, 1, true},
        {Line(QStringLiteral("6265")).at(86, keyField), 65, 2, false},
        {Line(QStringLiteral("0001")).at(86, keyField), 13, 1, true},
        {Line(QStringLiteral("0001")).at(86, keyField), 13, 0, false},
        {Line(QStringLiteral("A215")).at(86, QStringLiteral("PX065")), 65, 0, true}, // column 87 is not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.mid(7, 4).toStdString() + " " + c.line.mid(85, 5).toStdString());
        engine.advances = 0;
        engine.load({c.line, Line(QStringLiteral("9999"))});
        EXPECT_EQ(judges.formKeyUp(c.keyCode, c.shift), c.passes);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
}

TEST_F(KeyJudgeTest, QtEventsReachTheJudgeThroughTheTranslation)
{
    engine.load({Line(QStringLiteral("6265")), Line(QStringLiteral("6111")), Line(QStringLiteral("9999"))});
    EXPECT_TRUE(judges.formKeyUp(keys::keyEventCode(Qt::Key_A, Qt::ControlModifier), keys::shiftStateOf(Qt::ControlModifier)));
    // Shift + keypad "/".
    const auto mods = Qt::ShiftModifier | Qt::KeypadModifier;
    EXPECT_TRUE(judges.formKeyUp(keys::keyEventCode(Qt::Key_Slash, mods), keys::shiftStateOf(mods)));
    EXPECT_EQ(engine.advances, 2);
}

class TextJudgeTest : public JudgeTest {
protected:
    void loadText(const char* code, const QString& expected, const QString& selection = {})
    {
        engine.stepTexts[QStringLiteral("007")] = expected;
        engine.stepTexts[QStringLiteral("008")] = selection;
        engine.sc.Text1.caption.clear();
        engine.sc.Text2.caption.clear();
        engine.advances = 0;
        engine.load({Line(QString::fromLatin1(code)).at(109, QStringLiteral("007")).at(122, QStringLiteral("008")),
                     Line(QStringLiteral("9999"))});
    }
};

TEST_F(TextJudgeTest, TypedTextOnEveryChange)
{
    struct Case {
        const char* code;
        const char* expected;
        const char* typed;
        bool passes;
    };
    const Case cases[] = {
        {"0020", "abc|xyz", "XYZ", true},
        {"0025", "abc|xyz", "XYZ", false},
        {"0025", "abc|xyz", "xyz", true},
        {"0020", "abc|xyz", "  abc ", true},
        {"0025", "abc|xyz", " abc  ", true},
        {"0020", "abc|xyz", "a bc", false},
        {"0020", "abc|xyz|123", "xyz", false},
        {"0020", "abc|xyz|123", "123", false},
        {"0020", "abc|xyz|123", "XYZ|123", true},
        {"0020", "abc|xyz|123", "abc", true},
        {"0020", " Abc ", "abc", true},
        {"0020", "", "   ", true},       // an empty expected text takes a blank box
        {"0020", "abc", "", false},      // the box already holds that text: no change
        {"0024", "abc", "abc", false},   // confirmed with Enter only
        {"0001", "abc", "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " [" << c.expected << "] [" << c.typed << "]");
        loadText(c.code, QString::fromLatin1(c.expected));
        EXPECT_EQ(judges.text1Changed(QString::fromLatin1(c.typed)), c.passes);
        EXPECT_EQ(engine.sc.Text1.caption, QString::fromLatin1(c.typed));
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
}

TEST_F(TextJudgeTest, EnterConfirmsReducedTextAndAWrongEnterClears)
{
    struct Case {
        QString typed;
        bool passes;
    };
    const Case cases[] = {
        {QStringLiteral("www.example.com"), true},
        {QStringLiteral("WWW.Example.COM"), true},
        {QStringLiteral(" www. example .com\r\n"), true},        // blanks and line breaks dropped
        {QStringLiteral("www.example.com网址"), true},           // non-ASCII dropped
        {QStringLiteral("www.example.org"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        loadText("0024", QStringLiteral("www.example.com|example"));
        judges.text1Changed(c.typed);
        EXPECT_FALSE(judges.text1KeyUp(keys::Space)); // any other key does nothing
        EXPECT_EQ(engine.sc.Text1.caption, c.typed);
        EXPECT_EQ(judges.text1KeyUp(keys::Enter), c.passes);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
        if (!c.passes) {
            EXPECT_EQ(engine.sc.Text1.caption, QString());
        }
    }
    // The second alternative, with blanks inside that the reduced text drops.
    loadText("0024", QStringLiteral("a b|c d"));
    judges.text1Changed(QStringLiteral("cd"));
    EXPECT_FALSE(judges.text1KeyUp(keys::Enter)); // the expected text is not reduced
    judges.text1Changed(QStringLiteral("c d"));
    EXPECT_TRUE(judges.text1KeyUp(keys::Enter));
}

TEST_F(TextJudgeTest, SelectionPassesOnlyTheSelectionStep)
{
    struct Case {
        const char* code;
        const char* selected;
        bool passes;
    };
    const Case cases[] = {
        {"0023", "Word", true},
        {"0023", "word", true},
        {"0023", " Word", false}, // the selection itself is not trimmed
        {"0023", "Wor", false},
        {"0020", "Word", false},  // a selection never passes another step
        {"0001", "Word", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " [" << c.selected << "]");
        loadText(c.code, QStringLiteral("something"), QStringLiteral(" Word "));
        judges.text1MouseDown();
        EXPECT_EQ(judges.text1MouseUp(QString::fromLatin1(c.selected)), c.passes);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
    // With no selection text, a release with nothing selected passes no step but "0023".
    engine.advances = 0;
    engine.load({Line(QStringLiteral("0001")), Line(QStringLiteral("9999"))});
    EXPECT_FALSE(judges.text1MouseUp(QString()));
    engine.load({Line(QStringLiteral("0023")), Line(QStringLiteral("9999"))});
    EXPECT_TRUE(judges.text1MouseUp(QString()));
}

TEST_F(TextJudgeTest, TheLayoutsOwnTextIsNotJudged)
{
    // The layout put the expected text into the box; the window showing it changes nothing.
    loadText("0020", QStringLiteral("abc"));
    engine.sc.Text1.caption = QStringLiteral("abc");
    EXPECT_FALSE(judges.text1Changed(QStringLiteral("abc")));
    loadText("0021", QStringLiteral("新建文件夹"));
    engine.sc.Text2.caption = QStringLiteral("新建文件夹");
    EXPECT_FALSE(judges.text2Changed(QStringLiteral("新建文件夹")));
    EXPECT_EQ(engine.advances, 0);
    // Typing away and back is judged.
    EXPECT_FALSE(judges.text2Changed(QStringLiteral("新建")));
    EXPECT_TRUE(judges.text2Changed(QStringLiteral("新建文件夹")));
}

TEST_F(TextJudgeTest, RenameBoxComparesWithLetterCase)
{
    loadText("0021", QStringLiteral(" NewFolder "));
    EXPECT_FALSE(judges.text2Changed(QStringLiteral("newfolder")));
    EXPECT_FALSE(judges.text2Changed(QStringLiteral("New Folder")));
    EXPECT_TRUE(judges.text2Changed(QStringLiteral("NewFolder  ")));
    EXPECT_EQ(engine.sc.Text2.caption, QStringLiteral("NewFolder  "));
    EXPECT_EQ(engine.advances, 1);
    // The text with a "|" is one text here.
    loadText("0021", QStringLiteral("a|b"));
    EXPECT_FALSE(judges.text2Changed(QStringLiteral("a")));
    EXPECT_TRUE(judges.text2Changed(QStringLiteral("a|b")));
}

class RecordingInputMethods : public InputMethods {
public:
    QList<int32_t> activated;
    QList<InputMethodEntry> list() const override { return {}; }
    bool activate(int32_t handle) override
    {
        activated << handle;
        return true;
    }
    QString describe(int32_t) const override { return {}; }
};

TEST_F(TextJudgeTest, FocusSwitchesToTheChosenInputMethod)
{
    RecordingInputMethods methods;
    setInputMethods(&methods);
    sessionState().keyboardLayout = 0x0804;
    sessionState().useInputMethod = false;
    judges.text1GotFocus();
    EXPECT_TRUE(methods.activated.isEmpty());
    sessionState().useInputMethod = true;
    judges.text1GotFocus();
    EXPECT_EQ(methods.activated, QList<int32_t>{0x0804});
    setInputMethods(nullptr);
    // The default stand-in switches nothing and offers nothing.
    EXPECT_FALSE(inputMethods().activate(0x0804));
    EXPECT_TRUE(inputMethods().list().isEmpty());
}

} // namespace
