// The plain options dialog: sound and the white game background.
#include "core/Globals.h"
#include "core/Pages.h"
#include "core/QuorraFramework.h"
#include "core/Settings.h"
#include "core/frmQuorra.h"
#include "pages/DialogBase.h"
#include "pages/FaceButton.h"

#include <QCheckBox>
#include <QLabel>

void ShowOptionsDialog(QWidget *owner)
{
    // The dialog lives on the stack and exec() runs it modally, so the child widgets parented to
    // it are deleted when this function returns.
    DialogBase dialog(owner);
    dialog.setFixedSize(312, 162);
    // Each caption uses the language text with that number and falls back to English when the text
    // is empty.
    auto *title = new QLabel(LangText(601).isEmpty() ? QStringLiteral("Options") : LangText(601), &dialog);
    title->setFont(HostFont(15.75, true));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(7, 4, 298, 30);
    dialog.DragBy(title);
    auto *sound = new QCheckBox(LangText(603).isEmpty() ? QStringLiteral("Sound") : LangText(603), &dialog);
    sound->setGeometry(40, 48, 240, 24);
    sound->setChecked(gSoundOn);
    auto *white = new QCheckBox(LangText(604).isEmpty() ? QStringLiteral("White background") : LangText(604), &dialog);
    white->setGeometry(40, 80, 240, 24);
    white->setChecked(gWhiteBackground);
    auto *ok = new FaceButton(&dialog);
    ok->setGeometry(96, 128, 120, 23);
    ok->setText(LangText(1).isEmpty() ? QStringLiteral("OK") : LangText(1));
    // Without the framework, the button and the dialog keep the plain looks they paint when no
    // picture is set.
    if (gFramework) {
        gFramework->SkinButton(ok);
        gFramework->SkinPicbox(&dialog);
    }
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    // If the dialog is closed any way other than OK, both settings stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // This comparison runs before the global is overwritten, so only a change of background makes
    // the main window reskin.
    const bool reskin = white->isChecked() != gWhiteBackground;
    gSoundOn = sound->isChecked();
    gWhiteBackground = white->isChecked();
    if (reskin && gMainWindow)
        gMainWindow->SetSkin();
}
