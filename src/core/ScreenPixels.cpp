#include "ScreenPixels.h"

#include <QByteArray>
#include <QtGlobal>
#include <iterator>
#include <optional>
#include <vector>

namespace windows {

namespace {

// Qt reads these when the application object is made. The first turns its scaling off; a
// scale factor of the others would still scale every window. The last sets the dots per inch
// every screen reports (over the desktop's own text setting, Xft.dpi), from which a font's
// point size becomes pixels.
constexpr const char* kScalingVariables[] = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"};
// The dots per inch the windows were drawn for.
constexpr const char* kDrawnForDpi = "96";

std::vector<std::optional<QByteArray>>& savedScalingVariables()
{
    static std::vector<std::optional<QByteArray>> saved;
    return saved;
}

} // namespace

void keepScreenPixels()
{
    auto& saved = savedScalingVariables();
    saved.clear();
    for (const char* name : kScalingVariables)
        saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    for (const char* name : kScalingVariables)
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", kDrawnForDpi);
}

void restoreScalingEnvironment()
{
    auto& saved = savedScalingVariables();
    for (size_t i = 0; i < saved.size() && i < std::size(kScalingVariables); ++i) {
        if (saved[i])
            qputenv(kScalingVariables[i], *saved[i]);
        else
            qunsetenv(kScalingVariables[i]);
    }
    saved.clear();
}

} // namespace windows
