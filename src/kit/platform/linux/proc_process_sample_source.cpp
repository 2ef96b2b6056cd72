#include "kit/platform/linux/proc_process_sample_source.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kit {

namespace {

// Reads a small text file whole into `buffer`; false when it cannot be opened or read.
bool readFile(const std::string &path, std::string &buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    buffer.clear();
    char chunk[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        buffer.append(chunk, size_t(n));
    }
    ::close(fd);
    return ok;
}

// The unsigned number after "<key>:" on its own line of a status file.
std::optional<quint64> statusField(std::string_view status, std::string_view key)
{
    size_t at = 0;
    while (at < status.size()) {
        const size_t end = std::min(status.find('\n', at), status.size());
        const std::string_view line = status.substr(at, end - at);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
            const std::string number(line.substr(key.size() + 1));
            char *parsedEnd = nullptr;
            errno = 0;
            const unsigned long long value = std::strtoull(number.c_str(), &parsedEnd, 10);
            if (parsedEnd == number.c_str() || errno != 0)
                return std::nullopt;
            return quint64(value);
        }
        at = end + 1;
    }
    return std::nullopt;
}

// A thread's run time from its schedstat ("<run ns> <wait ns> <slices>"), in seconds.
std::optional<double> schedstatSeconds(const std::string &text)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long long ns = std::strtoull(text.c_str(), &end, 10);
    if (end == text.c_str() || errno != 0)
        return std::nullopt;
    return double(ns) / 1e9;
}

// A thread's user plus system time from its stat, in seconds. The command name in parentheses may hold
// spaces and parentheses: the fields are counted after the last ')'.
std::optional<double> statSeconds(const std::string &text)
{
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    // After the name come state (field 3) ... utime (14) and stime (15).
    const char *p = text.c_str() + close + 1;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int field = 3; field <= 15; ++field) {
        while (*p == ' ')
            ++p;
        if (*p == '\0')
            return std::nullopt;
        if (field == 14 || field == 15) {
            char *end = nullptr;
            errno = 0;
            const unsigned long long value = std::strtoull(p, &end, 10);
            if (end == p || errno != 0)
                return std::nullopt;
            (field == 14 ? utime : stime) = value;
            p = end;
        } else {
            while (*p != ' ' && *p != '\0')
                ++p;
        }
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return std::nullopt;
    return double(utime + stime) / double(ticksPerSecond);
}

} // namespace

ProcProcessSampleSource::ProcProcessSampleSource(std::string processFolder)
    : m_folder(std::move(processFolder))
    , m_activeProcessorCount(int(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))))
{
}

ProcessSample ProcProcessSampleSource::sample()
{
    ProcessSample result;
    std::string buffer;
    buffer.reserve(4096);

    if (readFile(m_folder + "/status", buffer)) {
        const std::optional<quint64> anonymous = statusField(buffer, "RssAnon");
        if (anonymous)
            result.memoryFootprint = (*anonymous + statusField(buffer, "VmSwap").value_or(0)) * 1024;
    }

    const std::string taskFolder = m_folder + "/task";
    DIR *tasks = ::opendir(taskFolder.c_str());
    if (tasks == nullptr)
        return result;
    double cpuTime = 0;
    std::optional<quint64> wakeups;
    while (const dirent *entry = ::readdir(tasks)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const std::string thread = taskFolder + '/' + entry->d_name;
        // A thread that ends between the listing and these reads has no files any more: it is skipped.
        std::optional<double> seconds;
        if (readFile(thread + "/schedstat", buffer))
            seconds = schedstatSeconds(buffer);
        else if (errno == ENOENT && readFile(thread + "/stat", buffer))
            seconds = statSeconds(buffer);
        if (!seconds)
            continue;
        cpuTime += *seconds;
        if (readFile(thread + "/status", buffer)) {
            if (const std::optional<quint64> switches = statusField(buffer, "voluntary_ctxt_switches"))
                wakeups = wakeups.value_or(0) + *switches;
        }
    }
    ::closedir(tasks);
    result.cpuTime = cpuTime;
    result.wakeups = wakeups;
    return result;
}

} // namespace kit
