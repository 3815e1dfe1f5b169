// Pindle's classes are created by programmatic name from the installation's registry.
#include "SmartSubClass.h"
#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"
#include "com/Com.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PindleServer, EveryClassIsCreatedByItsName)
{
    com::SetRegistryFolder(qEnvironmentVariable("KELVARA_APP_DIR"));
    QWidget parent;
    const std::unique_ptr<QObject> box(com::CreateObject("Pindle.cTransPictureBox", &parent));
    EXPECT_NE(qobject_cast<cTransPictureBox *>(box.get()), nullptr);
    const std::unique_ptr<QObject> button(com::CreateObject("Pindle.VarnelButton", &parent));
    EXPECT_NE(qobject_cast<VarnelButton *>(button.get()), nullptr);
    const std::unique_ptr<QObject> label(com::CreateObject("Pindle.TransLabel", &parent));
    EXPECT_NE(qobject_cast<TransLabel *>(label.get()), nullptr);
    const std::unique_ptr<QObject> ssc(com::CreateObject("Pindle.SmartSubClass"));
    EXPECT_NE(qobject_cast<SmartSubClass *>(ssc.get()), nullptr);
    // Late-bound use, as the framework object sets a skin picture.
    QImage face(10, 10, QImage::Format_RGB32);
    face.fill(Qt::gray);
    EXPECT_TRUE(button->setProperty("PictureUp", face));
    EXPECT_EQ(button->property("PictureUp").value<QImage>().size(), QSize(10, 10));
}
