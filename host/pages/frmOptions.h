#pragma once
// The options dialog: the skin, the sound effects and the white background. Choices take
// effect on OK; the settings file gets them when the program ends.
#include "pages/DialogBase.h"
#include "pages/PageLinks.h"

#include <memory>

class VarnelButton;
class QCheckBox;
class QComboBox;
class QLabel;
class CSkin;

class frmOptions : public DialogBase {
    Q_OBJECT
public:
    explicit frmOptions(QWidget *parent = nullptr);

    void PressOK();
    void PressCancel();

    QComboBox *SkinList() const { return cboSkin; }
    QCheckBox *SoundBox() const { return chkSoundOn; }
    QCheckBox *WhiteBackgroundBox() const { return chkWhiteBackground; }
    QLabel *Link() const { return lblURL; }

    // The vendor's site the link opens (without the scheme).
    static constexpr const char *SiteAddress = PageLinks::SiteAddress;

public slots:
    void reject() override { PressCancel(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadCaptions();
    void FillSkinList();
    void ApplyOptions();

    QLabel *lblTitle, *picSkin, *lblURL, *lblNewSkins, *picSoundOn, *picWhiteBackground;
    QComboBox *cboSkin;
    QCheckBox *chkSoundOn, *chkWhiteBackground;
    VarnelButton *cmdOK, *cmdCancel;
    std::shared_ptr<CSkin> m_Skin;
    bool m_ApplyBusy = false;
};
