#include "Cp936.h"

#include "RunError.h"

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

std::optional<QChar> charFromCode(int code)
{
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
    return s.at(0);
}

std::optional<int> codeFromChar(QChar ch)
{
    try {
        const QByteArray b = encode(QString(ch));
        if (b.size() == 1)
            return int(uchar(b[0]));
        if (b.size() == 2)
            return int(uchar(b[0])) * 256 + int(uchar(b[1]));
    } catch (const RunError&) {
    }
    return std::nullopt;
}

} // namespace cp936
