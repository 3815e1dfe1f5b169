#pragma once
// Reads one HTTP answer as its bytes come, however they are cut into pieces: the status
// line and headers, then a body of a given length, chunked, or ended by the close. Holds
// no socket, so the whole reader is exercised from bytes alone. Memory stays bounded by
// HttpLimits whatever the service sends.
#include "net/HttpTransfer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace net {

class HttpAnswer : public HttpLimits {
public:
    enum class State { Reading, Done, Failed };

    // The next bytes as they came.
    void Feed(QByteArrayView bytes);
    // The service closed the connection: a body without a length ends here; anything
    // else still missing makes an answer cut short (error 2, closed).
    void Close();

    State Outcome() const { return m_state; }
    // 0 when Done; else the error number (see HttpTransfer::ErrorCode).
    int Error() const { return m_error; }
    // "HTTP/1.1 200 OK\r\nName: value\r\n..." when Done; empty otherwise.
    QString Headers() const { return m_state == State::Done ? m_headers : QString(); }

private:
    // Reads the status line and headers; false while they are not all there.
    bool ReadHead();
    void ReadChunks();
    void Succeed();
    void Fail(int error);

    State m_state = State::Reading;
    int m_error = 0;
    QString m_headers;
    QByteArray m_buffer;
    qsizetype m_scanned = 0;   // bytes of m_buffer already searched for the end of the headers
    qsizetype m_lineStart = 0; // where the line being scanned starts
    int m_headLines = 0;
    bool m_headDone = false;
    bool m_chunked = false;
    qint64 m_contentLength = -1;   // -1: the body ends when the service closes
    qint64 m_bodyBytes = 0;
    qint64 m_chunkLeft = 0;         // bytes of the current chunk still to come (+2 for its line end)
};

} // namespace net
