#include "platform/qt/QtChime.h"

#include "platform/qt/ChimeBackend.h"

#include <QApplication>
#include <QPluginLoader>

namespace qd::platform {
namespace {

// Beside the program in a build folder; in the program's library folder
// once installed.
QStringList pluginFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, program + QStringLiteral("/" QUILLDAY_PLUGIN_FOLDER)};
}

}  // namespace

QtChime::QtChime() = default;

// The sound objects live in the plugin; unloading it here ends them while
// the application is still there.
QtChime::~QtChime()
{
    if (plugin_)
        plugin_->unload();
}

void QtChime::play()
{
    if (!prepared_) {
        prepared_ = true;
        for (const QString& folder : pluginFolders()) {
            auto plugin = std::make_unique<QPluginLoader>(folder + QStringLiteral("/quillday-chime"));
            if (auto* backend = qobject_cast<ChimeBackend*>(plugin->instance())) {
                backend_ = backend;
                plugin_ = std::move(plugin);
                break;
            }
        }
    }
    if (!backend_ || !backend_->play())
        QApplication::beep();
}

}  // namespace qd::platform
