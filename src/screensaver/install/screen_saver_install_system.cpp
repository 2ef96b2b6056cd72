// The real system behind ScreenSaverInstallManager::shared(): the local file system, outside tools, the
// password database, XScreenSaver's settings file, daemon and settings program.
#include "screensaver/install/screen_saver_install_manager.h"

#include "kit/resources.h"
#include "screensaver/install/screen_saver_file_system.h"
#include "screensaver/install/screen_saver_install_manager_p.h"
#include "screensaver/install/xscreensaver_init_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace screen_saver_install;

namespace {

// The names XScreenSaver's settings program runs under (the second is the older one, often a link).
const QStringList settingsProgramNames
    = { QStringLiteral("xscreensaver-settings"), QStringLiteral("xscreensaver-demo") };

// Runs `work` on the main thread and answers its result: in place when called there (or when there is no
// application), else handed to the main loop and waited for. The main thread never waits for the caller.
template <typename Work> auto onMainThread(Work work) -> decltype(work())
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return work();
    decltype(work()) result {};
    QMetaObject::invokeMethod(
        app, [&result, &work] { result = work(); }, Qt::BlockingQueuedConnection);
    return result;
}

std::optional<QString> passwordDatabaseHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] == '\0')
        return std::nullopt;
    return QFile::decodeName(found->pw_dir);
}

// This user's processes whose program (argv[0], whose base name is not cut short as the kernel's short
// name is) is XScreenSaver's settings program.
std::vector<pid_t> settingsProgramProcesses()
{
    std::vector<pid_t> found;
    const uid_t user = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        if (!numeric || pid == ::getpid())
            continue;
        const QByteArray folder = "/proc/" + entry.toLatin1();
        struct stat info
        {
        };
        if (::stat(folder.constData(), &info) != 0 || info.st_uid != user)
            continue;
        QFile cmdline(QString::fromLatin1(folder + "/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray arguments = cmdline.read(4096);
        const QByteArray program = arguments.left(arguments.indexOf('\0'));
        const QByteArray baseName = program.mid(program.lastIndexOf('/') + 1);
        if (settingsProgramNames.contains(QFile::decodeName(baseName)))
            found.push_back(pid);
    }
    return found;
}

bool quitSettingsProgram()
{
    const std::vector<pid_t> processes = settingsProgramProcesses();
    if (processes.empty())
        return true;
    bool accepted = false;
    for (const pid_t pid : processes)
        accepted = ::kill(pid, SIGTERM) == 0 || accepted;
    return accepted;
}

// ~/.xscreensaver, where XScreenSaver reads it: below $HOME, else the real home.
QString initFilePath(const QHash<QString, QString> &environment)
{
    const QString home = environment.value(QStringLiteral("HOME"));
    if (QDir::isAbsolutePath(home))
        return QDir(home).filePath(QStringLiteral(".xscreensaver"));
    return QDir(passwordDatabaseHome().value_or(QDir::rootPath())).filePath(QStringLiteral(".xscreensaver"));
}

} // namespace

ScreenSaverInstallManager::Services ScreenSaverInstallManager::systemServices()
{
    ScreenSaverInstallManager::Services services;
    services.fileManager = std::make_shared<LocalScreenSaverFileSystem>();
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : environment.keys())
        services.environment.insert(key, environment.value(key));
    services.realHomeDirectoryProvider = passwordDatabaseHome;
    const XScreenSaverInitFile initFile(initFilePath(services.environment));
    services.writeCurrentHostModuleDict
        = [initFile](const QVariantMap &dict) { return initFile.writeModuleDict(dict); };
    services.readCurrentHostModuleDict = [initFile] { return initFile.readModuleDict(); };
    services.restartScreenSaverRuntime = [] {
        // A daemon that does not run makes the tool fail, which changes nothing.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xscreensaver-command"));
        if (!tool.isEmpty())
            ScreenSaverInstallManager::runToolProcess(tool, { QStringLiteral("-restart") });
    };
    services.isSystemSettingsRunning
        = [] { return onMainThread([] { return !settingsProgramProcesses().empty(); }); };
    services.quitSystemSettings = [] { return onMainThread(quitSettingsProgram); };
    services.sleep = [](double seconds) {
        if (seconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    };
    if (QCoreApplication::instance())
        services.applicationDirectory = QCoreApplication::applicationDirPath();
    services.resourcesDirectory = kit::Resources::root();
    return services;
}

ScreenSaverInstallManager &ScreenSaverInstallManager::shared()
{
    static ScreenSaverInstallManager manager(systemServices());
    return manager;
}

bool ScreenSaverInstallManager::openEntry(const QString &entry) const
{
    if (m_services.openURL)
        return m_services.openURL(entry);
    const QString program = QStandardPaths::findExecutable(entry);
    if (program.isEmpty())
        return false;
    return onMainThread([&program] { return QProcess::startDetached(program, {}); });
}

ScreenSaverInstallManager::ToolResult ScreenSaverInstallManager::runToolProcess(
    const QString &path, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return { false, -1, process.errorString() };
    // Waiting reads the channel as the tool writes, so a tool that writes more than a pipe holds goes on.
    process.waitForFinished(-1);
    const QByteArray bytes = process.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    std::optional<QString> output;
    if (!decoder.hasError())
        output = text.trimmed();
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return { true, status, output };
}
