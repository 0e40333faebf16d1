/*
 * Keeps the bytes of up to four files, split into line spans, in one process-wide list guarded by
 * a mutex, with the most recently used file first. lineOrLast takes the file's stamp and drops a
 * cached entry whose stamp differs. On a miss it reads and splits the file, evicting the oldest
 * entry past four; on a hit it moves the entry to the front. It then decodes the requested line
 * from CP936 once and keeps the text; clear empties the list.
 */
#include "LineCache.h"

#include "Cp936.h"
#include "FileStamp.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <climits>
#include <mutex>
#include <vector>

namespace linecache {

namespace {

constexpr size_t kFilesKept = 4;

struct Lines {
    QString path;
    FileStamp stamp;
    QByteArray bytes;
    std::vector<std::pair<qsizetype, qsizetype>> spans; // start, end of each line
    std::vector<std::optional<QString>> decoded;       // decoded on first use
};

// CP936 never uses CR or LF as a trail byte, so the raw bytes can be split before decoding.
void split(Lines& f)
{
    const char* p = f.bytes.constData();
    const qsizetype size = f.bytes.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        // A line stops at either CR or LF. "a\r\nb" gives spans (0,1) and (3,4), and a final line
        // end starts no empty span because the loop ends at size.
        while (end < size && p[end] != '\r' && p[end] != '\n')
            ++end;
        f.spans.emplace_back(start, end);
        qsizetype next = end;
        if (next < size) {
            if (p[next] == '\r' && next + 1 < size && p[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        start = next;
    }
    // One decode slot per span, all empty until that line is first asked for.
    f.decoded.resize(f.spans.size());
}

std::mutex g_mutex;
std::vector<Lines> g_files; // most recently used first

} // namespace

std::optional<QString> lineOrLast(const QString& path, int n, int* lineCount)
{
    if (lineCount)
        *lineCount = 0;
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return std::nullopt;
    std::lock_guard lock(g_mutex);
    auto it = std::find_if(g_files.begin(), g_files.end(), [&](const Lines& f) { return f.path == path; });
    // A stale entry is erased before the re-read, so a failed read leaves no old content to be
    // served later.
    if (it != g_files.end() && !(it->stamp == *stamp)) {
        g_files.erase(it);
        it = g_files.end();
    }
    if (it == g_files.end()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        Lines f;
        f.path = path;
        f.stamp = *stamp;
        f.bytes = file.readAll();
        // A read error returns nothing and caches nothing, so the next look-up tries the file
        // again.
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        split(f);
        g_files.insert(g_files.begin(), std::move(f));
        if (g_files.size() > kFilesKept)
            g_files.pop_back();
        it = g_files.begin();
    } else if (it != g_files.begin()) {
        // Moves only the hit to the front; the other entries keep their order, so the back stays
        // the least recently used.
        std::rotate(g_files.begin(), it, it + 1);
        it = g_files.begin();
    }
    Lines& f = *it;
    if (lineCount)
        *lineCount = int(std::min<size_t>(f.spans.size(), size_t(INT_MAX)));
    if (f.spans.empty())
        return std::nullopt;
    // Example: with 3 lines, n = 2 gives index 1, while n = 7 or n = 0 gives index 2, the last
    // line.
    const size_t k = n >= 1 && size_t(n) <= f.spans.size() ? size_t(n - 1) : f.spans.size() - 1;
    if (!f.decoded[k]) {
        const auto [start, end] = f.spans[k];
        f.decoded[k] = cp936::decode(QByteArray(f.bytes.constData() + start, end - start));
    }
    return f.decoded[k];
}

void clear()
{
    std::lock_guard lock(g_mutex);
    g_files.clear();
}

} // namespace linecache
