#include "Cp936.h"

#include "RunError.h"

#include <atomic>
#include <cerrno>
#include <iconv.h>

namespace {

// One conversion descriptor per direction, opened on first use and reset before each call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t get()
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw RunError(RunError::InvalidCall, QStringLiteral("code page 936 is not available"));
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

private:
    iconv_t cd_;
};

Converter& toUtf8()
{
    static Converter c("UTF-8", "CP936");
    return c;
}

Converter& fromUtf8()
{
    static Converter c("CP936", "UTF-8");
    return c;
}

// Runs bytes through a converter. At a sequence the converter cannot take, onIllegal gets
// the unconverted rest and returns the bytes to put in its place (its first byte is skipped),
// or throws.
template <class OnIllegal>
QByteArray convert(Converter& c, const QByteArray& input, OnIllegal onIllegal)
{
    if (input.isEmpty())
        return {};
    iconv_t cd = c.get();
    QByteArray out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, qsizetype(o - buf));
        if (r == size_t(-1) && errno != E2BIG) {
            out.append(onIllegal(in, inLeft));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace

namespace cp936 {

QString decode(const QByteArray& bytes)
{
    // A byte that starts no character (or a lead byte cut off at the end) becomes U+FFFD.
    return QString::fromUtf8(convert(toUtf8(), bytes, [](const char*, size_t) { return QByteArray("\xEF\xBF\xBD"); }));
}

QByteArray encode(const QString& text)
{
    return convert(fromUtf8(), text.toUtf8(), [](const char* rest, size_t left) -> QByteArray {
        const QString r = QString::fromUtf8(rest, qsizetype(left));
        const QString bad = r.isEmpty() ? QString() : QString(r.at(0));
        throw RunError(RunError::InvalidCall, QStringLiteral("character not in code page 936: %1 (U+%2)")
                                                  .arg(bad)
                                                  .arg(bad.isEmpty() ? 0 : bad.at(0).unicode(), 4, 16, QLatin1Char('0')));
    });
}

namespace {

// One character looked up: what the converter gives, worked out once per code or character
// and kept (0 not yet known, 1 none, n + 2 the answer n), so that texts converted character
// by character (the digit-packed files, the log's check of what the code page holds) go
// through the converter once per distinct character rather than once per character.
using Memo = std::atomic<int32_t>[0x10000];

template <class Work>
std::optional<int> remembered(Memo& memo, int index, Work work)
{
    int32_t v = memo[index].load(std::memory_order_relaxed);
    if (v == 0) {
        const std::optional<int> r = work();
        v = r ? *r + 2 : 1;
        memo[index].store(v, std::memory_order_relaxed);
    }
    return v == 1 ? std::nullopt : std::optional<int>(v - 2);
}

Memo charsOfCodes;
Memo codesOfChars;

} // namespace

std::optional<QChar> charFromCode(int code)
{
    if (code < 0 || code > 0xFFFF)
        return std::nullopt;
    const std::optional<int> ch = remembered(charsOfCodes, code, [code]() -> std::optional<int> {
        QByteArray bytes;
        if (code >= 0 && code < 0x80) {
            bytes.append(char(code));
        } else if (code >= 0x8140 && code <= 0xFEFE) {
            bytes.append(char(code >> 8));
            bytes.append(char(code & 0xFF));
        } else if (code == 0x80) {
            bytes.append(char(0x80));
        } else {
            return std::nullopt;
        }
        const QString s = decode(bytes);
        if (s.size() != 1 || s.at(0) == QChar(0xFFFD))
            return std::nullopt;
        return int(s.at(0).unicode());
    });
    return ch ? std::optional<QChar>(QChar(char16_t(*ch))) : std::nullopt;
}

std::optional<int> codeFromChar(QChar ch)
{
    return remembered(codesOfChars, ch.unicode(), [ch]() -> std::optional<int> {
        try {
            const QByteArray b = encode(QString(ch));
            if (b.size() == 1)
                return int(uchar(b[0]));
            if (b.size() == 2)
                return int(uchar(b[0])) * 256 + int(uchar(b[1]));
        } catch (const RunError&) {
        }
        return std::nullopt;
    });
}

} // namespace cp936
