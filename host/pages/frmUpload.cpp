/*
 * Uploads game results: it takes an email address and collects every play that is not yet
 * uploaded, for each player, from the database. Each play becomes a job that pairs its query
 * string with an action that marks the play uploaded and saves it. The jobs go to a
 * net::UploadRun, whose Progress signal drives ShowProgress and whose Finished signal drives
 * OnRunFinished. ShowProgress switches between two states based on the total: the entry state
 * (email box, Upload button) and the uploading state (progress line). Close and the destructor set
 * m_Cancel, so a run that finishes afterwards says nothing. Messages go to the sink when one is
 * set, otherwise to the framework's message box.
 */
#include "pages/frmUpload.h"

#include "core/DateFormat.h"
#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/QuorraFramework.h"
#include "core/ScoreUpload.h"
#include "pages/FaceButton.h"
#include "pages/PageLinks.h"
#include "presentation/Settings.h"

#include "VarnelButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

// These labels are plain text with no background of their own, so the dialog's skin shows behind
// them.
QLabel *MakeLabel(QWidget *parent, const QRect &geometry, const QString &text, QFont font)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QString ServiceAddress()
{
    // The address comes from the Settings section of the settings file, with spaces trimmed. It is
    // empty when the key is absent.
    return ReadIni(QStringLiteral("Settings"), QLatin1String(frmUpload::ServiceKey), QString(), gSettingsFile).trimmed();
}

// The paragraph names the score site by the service's host.
QString Paragraph(const QString &address)
{
    // When there is no address, or one with no host part, the paragraph uses the fixed site name
    // instead.
    QString site = QUrl(address).host();
    if (site.isEmpty())
        site = QStringLiteral("Kelvara");
    return QStringLiteral("Upload all of your game results to the ") + site +
           QStringLiteral(" website, where you can compare your results against other players'.");
}

// One play's values; a look-up that fails leaves its value empty and the rest go on.
net::PlayValues Values(const QString &email, CPlayer &player, const CGamePlayed &play)
{
    net::PlayValues v;
    v.email = email;
    v.playerKey = player.Key();
    v.playerName = player.Name();
    // The game look-up runs quietly, so a failure leaves gameName empty.
    kel::Quietly([&] { v.gameName = gGames->Item(play.Game())->Name(); });
    v.score = play.Score();
    v.points = play.Points();
    v.timestamp = play.Timestamp();
    v.seconds = play.Time();
    v.award = play.Award() != 0;
    v.level = play.Level();
    v.mode = play.Mode();
    v.workout = play.Workout();
    // Only plays that belong to a workout look up its date. The key is "K" plus the number, so
    // workout 7 is looked up as "K7".
    if (v.workout != 0) {
        kel::Quietly([&] {
            if (const auto workouts = player.Workouts())
                v.workoutDate = workouts->Item(QStringLiteral("K%1").arg(v.workout))->Timestamp().date();
        });
    }
    return v;
}

} // namespace

frmUpload::frmUpload(QWidget *parent) : DialogBase(parent)
{
    setFixedSize(390, 212);
    const QString address = ServiceAddress();
    lblTitle = MakeLabel(this, QRect(50, 4, 278, 34), QStringLiteral("Upload Game Scores"), HostFont(16, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    DragBy(lblTitle);
    cTransPictureBox1 = MakeLabel(this, QRect(6, 40, 374, 54), Paragraph(address), HostFont(10));
    cTransPictureBox1->setWordWrap(true);
    cTransPictureBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    DragBy(cTransPictureBox1);
    lblEmail = MakeLabel(this, QRect(9, 103, 374, 22), QStringLiteral("Please provide your email address:"), HostFont(10));
    lblEmail->setAlignment(Qt::AlignCenter);
    txtEmail = new QLineEdit(this);
    txtEmail->setGeometry(54, 122, 274, 19);
    txtEmail->setFont(HostFont(10));
    lblEmail2 = MakeLabel(this, QRect(8, 142, 374, 22), QStringLiteral("We will not make this public or pass it to 3rd parties."),
                          HostFont(9));
    lblEmail2->setAlignment(Qt::AlignCenter);
    lblProgress = MakeLabel(this, QRect(6, 121, 374, 22), QString(), HostFont(12, true));
    lblProgress->setAlignment(Qt::AlignCenter);
    butUpload = new VarnelButton(this);
    butUpload->setGeometry(12, 180, 120, 23);
    butUpload->setCaption(QStringLiteral("Upload"));
    butOK = new VarnelButton(this);
    butOK->setGeometry(264, 180, 120, 23);
    butOK->setCaption(QStringLiteral("Close"));
    for (VarnelButton *b : {butUpload, butOK})
        b->setFont(HostFont(9.75, true));
    connect(butUpload, &VarnelButton::Click, this, &frmUpload::PressUpload);
    connect(butOK, &VarnelButton::Click, this, &frmUpload::PressClose);

    if (gFramework) {
        gFramework->SkinPicbox(this);
        gFramework->SkinButton(butOK);
        gFramework->SkinButton(butUpload);
    }
    txtEmail->setText(ReadIni(QStringLiteral("Settings"), QStringLiteral("Email"), QString(), gSettingsFile));
    ShowProgress(0, 0);
}

frmUpload::~frmUpload()
{
    // Whatever is still on its way is dropped; nothing answers into a closed dialog.
    m_Cancel = true;
}

bool frmUpload::Uploading() const
{
    // The progress label only shows during a run, so its flag doubles as the run state.
    // isVisibleTo also answers while the dialog is hidden.
    return lblProgress->isVisibleTo(this);
}

void frmUpload::Say(const QString &text, int fontSize)
{
    // A set sink takes every message. Otherwise the message box opens over this dialog when it is
    // shown, and over the main window when it is not.
    if (m_message)
        m_message(text, fontSize);
    else if (gFramework)
        gFramework->MsgBox(text, 0, isVisible() ? static_cast<QWidget *>(this) : PageLinks::Window(), nullptr, fontSize);
}

void frmUpload::PressUpload()
{
    // A second press during a run is ignored.
    if (Uploading())
        return;
    // Clears the flag so that this run's end is reported again after an earlier Close.
    m_Cancel = false;
    const QString email = txtEmail->text();
    // Only a fully empty box is refused. Spaces count as an address.
    if (email.isEmpty()) {
        HostSound(QStringLiteral("lowbeep"));
        Say(QStringLiteral("Please enter your email address"), 16);
        return;
    }
    HostSound(QStringLiteral("highbeep"));
    SaveEmail(email);

    // Every player's plays as the database holds them now, so plays of this run count.
    std::vector<net::UploadJob> jobs;
    try {
        for (const auto &player : *gPlayers) {
            // A fresh collection is loaded for each player. Plays saved earlier in this run are
            // therefore read with their current Uploaded flag.
            auto plays = std::make_shared<colGamePlayed>();
            plays->SetPlayer(player->Key());
            plays->Load();
            for (const auto &play : *plays) {
                if (play->Uploaded())
                    continue;
                const QString query = net::PlayQuery(Values(email, *player, *play), kel::LocaleDateSeparator());
                // The job holds its own pointer to the play, so the play outlives this loop.
                jobs.push_back({query, [play] {
                                    play->SetUploaded(true);
                                    play->Save();
                                }});
            }
        }
    } catch (const std::exception &e) {
        Say(QStringLiteral("Error uploading:\n") + QString::fromUtf8(e.what()), 12);
        return;
    }
    // When nothing is left to send, no run is created and the dialog stays in the entry state.
    if (jobs.empty()) {
        Say(QStringLiteral("No games to upload."), 16);
        return;
    }
    // Without a service address the requests fail as any bad address does.
    delete m_run;
    m_run = new net::UploadRun(ServiceAddress(), this);
    // Each request may take m_timeoutMs, which is 30000 ms unless SetTimeout changed it.
    m_run->SetTimeout(m_timeoutMs);
    connect(m_run, &net::UploadRun::Progress, this, &frmUpload::ShowProgress);
    connect(m_run, &net::UploadRun::Finished, this, &frmUpload::OnRunFinished);
    m_run->Start(std::move(jobs));
}

void frmUpload::OnRunFinished(const QString &error)
{
    // After Close or destruction, the result is dropped without a message or a RunEnded signal.
    if (m_Cancel)
        return;
    if (!error.isEmpty())
        Say(QStringLiteral("Error uploading:\n") + error + QStringLiteral("\nFor help on this error visit ") +
                PageLinks::SupportAddress(),
            12);
    else
        Say(QStringLiteral("All games uploaded."), 16);
    // The dialog returns to the entry state only after the message is shown. RunEnded follows
    // last.
    ShowProgress(0, 0);
    emit RunEnded();
}

void frmUpload::PressClose()
{
    HostSound(QStringLiteral("highbeep"));
    // The flag is set before Cancel, so a Finished signal sent while cancelling is already
    // ignored.
    m_Cancel = true;
    if (m_run)
        m_run->Cancel();
    done(0);
}

void frmUpload::ShowProgress(int n, int total)
{
    // With n = 2 and total = 5 the label reads "Uploading game 2 of 5" and the email controls
    // hide. A total of 0 clears the label and shows the controls again.
    const bool uploading = total >= 1;
    lblProgress->setText(uploading ? QStringLiteral("Uploading game %1 of %2").arg(n).arg(total) : QString());
    lblProgress->setVisible(uploading);
    for (QWidget *w : {static_cast<QWidget *>(butUpload), static_cast<QWidget *>(lblEmail),
                       static_cast<QWidget *>(lblEmail2), static_cast<QWidget *>(txtEmail)})
        w->setVisible(!uploading);
    emit ProgressShown(n, total);
}

void ShowUploadDialog(QWidget *owner)
{
    QWidget *parent = owner ? owner : PageLinks::Window();
    // The dialog lives on the stack and is destroyed when exec returns.
    frmUpload dialog(parent);
    dialog.CentreOn(parent);
    dialog.exec();
}
