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

} // namespace

namespace cp936 {

QString decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    iconv_t cd = toUtf8().get();
    QByteArray out;
    out.reserve(bytes.size() * 2);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, qsizetype(o - buf));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a lead byte cut off at the end): one byte becomes U+FFFD.
            out.append("\xEF\xBF\xBD");
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return QString::fromUtf8(out);
}

QByteArray encode(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = fromUtf8().get();
    QByteArray out;
    out.reserve(utf8.size());
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, qsizetype(o - buf));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            const QString rest = QString::fromUtf8(in, qsizetype(inLeft));
            const QString bad = rest.isEmpty() ? QString() : QString(rest.at(0));
            throw RunError(RunError::InvalidCall,
                           QStringLiteral("character not in code page 936: %1 (U+%2)")
                               .arg(bad)
                               .arg(bad.isEmpty() ? 0 : bad.at(0).unicode(), 4, 16, QLatin1Char('0')));
        }
    }
    return out;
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
