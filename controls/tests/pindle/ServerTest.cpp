// Pindle's classes are created by programmatic name from the installation's registry.
#include "Dispatch.h"
#include "SmartSubClass.h"
#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"
#include "com/Com.h"

#include <gtest/gtest.h>

#include <QMetaMethod>

#include <memory>

TEST(PindleServer, EveryClassIsCreatedByItsName)
{
    // Sets the folder where com::CreateObject looks names up, read from the environment when the
    // test runs.
    com::SetRegistryFolder(qEnvironmentVariable("KELVARA_APP_DIR"));
    QWidget parent;
    // The unique_ptrs are declared after parent, so they are destroyed first; deleting a QObject
    // removes it from its parent's children, so parent does not delete it a second time.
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
    // QObject::setProperty returns true only for a declared property; for an unknown name it adds
    // a dynamic property and returns false, so this shows PictureUp is a real property.
    EXPECT_TRUE(button->setProperty("PictureUp", face));
    EXPECT_EQ(button->property("PictureUp").value<QImage>().size(), QSize(10, 10));
}

namespace {

// True when name is a property, or a plain method (neither signal nor slot) named name or "set" +
// name; methodCount includes inherited methods, so base-class members count too.
bool HasMember(const QMetaObject *meta, const QByteArray &name)
{
    if (meta->indexOfProperty(name) >= 0)
        return true;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // A member that is only written is reached through its setter.
        if (m.methodType() == QMetaMethod::Method &&
            (m.name() == name || m.name() == "set" + name))
            return true;
    }
    return false;
}

// Scans every method, inherited ones included, for a signal with exactly this name; its arguments
// are not compared.
bool HasSignal(const QMetaObject *meta, const QByteArray &name)
{
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == name)
            return true;
    return false;
}

} // namespace

TEST(PindleServer, EveryMemberIsReachedByNameAndByDispatchNumber)
{
    // For each class, the members that must be reachable and the events in the order of their
    // numbers, the first event being number 1.
    const struct {
        const QMetaObject *meta;
        QList<QByteArray> members;
        QList<QByteArray> events;
    } classes[] = {
        {&cTransPictureBox::staticMetaObject,
         {"PictureFile", "Style", "TransparentColor", "BackColor", "SyncTransparentColor", "BorderStyle",
          "hdc", "hWnd", "MouseIcon", "MousePointer", "Enabled", "paintImage", "TextHeight", "TextWidth",
          "Font", "CurrentX", "CurrentY", "Caption", "ScaleWidth", "ScaleHeight", "ForeColor", "ScaleMode",
          "UseSkinTextColour", "Align", "WordWrap", "ShowPicBoxText"},
         {"Click", "DblClick", "KeyPress", "KeyUp", "KeyDown", "MouseMove", "MouseDown", "MouseUp"}},
        {&VarnelButton::staticMetaObject,
         {"BackColor", "ForeColor", "Enabled", "Font", "BackStyle", "BorderStyle", "Refresh", "Caption",
          "Toggle", "Value", "FontName", "PictureUp", "PictureDown"},
         {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp"}},
        {&TransLabel::staticMetaObject,
         {"Draw", "BackColor", "BorderStyle", "hdc", "hWnd", "Enabled", "TextHeight", "TextWidth", "Font",
          "CurrentX", "CurrentY", "Caption", "ScaleWidth", "ScaleHeight", "ForeColor", "ScaleMode", "Align",
          "WordWrap", "ShowPicBoxText"},
         {"Click", "DblClick", "KeyPress", "KeyUp", "KeyDown", "MouseMove", "MouseDown", "MouseUp"}},
        {&SmartSubClass::staticMetaObject, {"SubClassHwnd"}, {"NewMessage"}},
    };
    for (const auto &c : classes) {
        SCOPED_TRACE(c.meta->className());
        QSet<int> numbers;
        for (const QByteArray &name : c.members) {
            EXPECT_TRUE(HasMember(c.meta, name)) << name.constData();
            // Zero counts as having no number, and the number must map back to the same name.
            const int id = pindle::DispIdOf(c.meta, name);
            EXPECT_NE(id, 0) << name.constData();
            EXPECT_EQ(pindle::MemberOfDispId(c.meta, id), name);
            numbers.insert(id);
        }
        EXPECT_EQ(numbers.size(), c.members.size()); // every number is the member's own
        for (int i = 0; i < c.events.size(); ++i) {
            EXPECT_TRUE(HasSignal(c.meta, c.events[i])) << c.events[i].constData();
            // An event's number is its list position plus one: Click is 1, DblClick 2, and so on
            // up to 8 for the last entry.
            EXPECT_EQ(pindle::EventOfDispId(c.meta, i + 1), c.events[i]);
        }
    }
    // The numbers the button uses to reach its faces, and a few fixed ones.
    const QMetaObject *box = &cTransPictureBox::staticMetaObject;
    EXPECT_EQ(pindle::MemberOfDispId(box, 0x68030015), "PictureFile");
    EXPECT_EQ(pindle::MemberOfDispId(box, 0x68030004), "ForeColor");
    EXPECT_EQ(pindle::MemberOfDispId(box, 0x6803000A), "Font");
    EXPECT_EQ(pindle::MemberOfDispId(box, 0x68030007), "Caption");
    EXPECT_EQ(pindle::MemberOfDispId(&TransLabel::staticMetaObject, 0x60030019), "Draw");
    EXPECT_EQ(pindle::MemberOfDispId(&SmartSubClass::staticMetaObject, 0x60030000), "SubClassHwnd");
    // A number that no member has gives an empty name.
    EXPECT_TRUE(pindle::MemberOfDispId(box, 0x12345).isEmpty());

    // Late-bound writes reach the control, not a stray dynamic property.
    QWidget parent;
    cTransPictureBox picture(&parent);
    // This number is expected to name Enabled, the name checked below, and writing false through
    // it must disable the widget itself.
    EXPECT_TRUE(picture.setProperty(pindle::MemberOfDispId(box, 0x6803000B), false));
    EXPECT_FALSE(picture.isEnabled());
    // 12.5 is exact in float, so the value read back can be compared with EXPECT_EQ.
    EXPECT_TRUE(picture.setProperty("CurrentX", 12.5f));
    EXPECT_EQ(picture.CurrentX(), 12.5f);
    // A write to an undeclared name would leave a dynamic property of that name, so these checks
    // show that both writes reached declared properties.
    EXPECT_FALSE(picture.dynamicPropertyNames().contains("Enabled"));
    EXPECT_FALSE(picture.dynamicPropertyNames().contains("CurrentX"));
    // invokeMethod by name succeeds only for a slot or invokable method, called here with no
    // arguments.
    EXPECT_TRUE(QMetaObject::invokeMethod(&picture, "ShowPicBoxText"));
}
