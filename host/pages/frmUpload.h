#pragma once
// The score upload dialog: sends every play not yet uploaded, of every player, to the
// score service, one request per play, and marks a play uploaded once the service took it.
#include "pages/DialogBase.h"

#include <functional>

class VarnelButton;
class QLabel;
class QLineEdit;
namespace net {
class UploadRun;
}

class frmUpload : public DialogBase {
    Q_OBJECT
public:
    explicit frmUpload(QWidget *parent = nullptr);
    ~frmUpload() override;

    // The setting in "Settings.ini", section "Settings", that holds the service's base
    // address (up to the folder of "submit.asp").
    static constexpr const char *ServiceKey = "ScoreService";

    void PressUpload();
    void PressClose();
    bool Uploading() const;
    // Esc closes like the Close button.
    void reject() override { PressClose(); }

    QLineEdit *EmailBox() const { return txtEmail; }
    QLabel *ProgressLabel() const { return lblProgress; }
    // Where the dialog's messages go (the host's message box unless replaced) and how long
    // one request may take.
    void SetMessageSink(std::function<void(const QString &text, int fontSize)> sink) { m_message = std::move(sink); }
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

signals:
    // The progress text changed (total 0: back to the entry state).
    void ProgressShown(int n, int total);
    // A run ended, sent or not (after its message).
    void RunEnded();

private:
    void ShowProgress(int n, int total);
    void OnRunFinished(const QString &error);
    void Say(const QString &text, int fontSize);

    QLabel *lblTitle, *lblEmail, *lblEmail2, *lblProgress;
    QLabel *cTransPictureBox1; // the paragraph that says what the upload does
    QLineEdit *txtEmail;
    VarnelButton *butUpload, *butOK;
    net::UploadRun *m_run = nullptr;
    bool m_Cancel = false;
    int m_timeoutMs = 30000;
    std::function<void(const QString &, int)> m_message;
};

// Opens the dialog modally over its owner (the main window when none is given).
void ShowUploadDialog(QWidget *owner);
