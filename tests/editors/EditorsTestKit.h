#pragma once

#include "WorldsTest.h"
#include "input/FormIn.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace lanthorn::testing {

/// A running program with one world connected to a fake server, and the ways a player reaches
/// the editor windows: the input line, the menus and the windows' own controls, found by name.
class EditorsTest : public WorldsTest {
protected:
    FakeWorldServer server;

    /// Starts a returning player with these settings (section, key, value) and connects "Home".
    void startConnected(const QList<std::tuple<QString, QString, QString>>& settings = {})
    {
        for (const auto& [section, key, value] : settings)
            program.WriteIniString(section, key, value);
        start({ { "Home", server.port(), " ", "x", kSiteTypeMush, { { "TFColor", "7" }, { "TBColor", "0" } } } });
        ASSERT_TRUE(connectByName("home"));
        ASSERT_TRUE(server.waitForClients(1));
    }

    /// Types a line into the input box and presses Enter.
    void enter(const QString& line)
    {
        QPlainTextEdit* box = shell->inputWindow()->txtOutBound;
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, line);
        QTest::keyClick(box, Qt::Key_Return);
    }

    template <typename Control> static Control* child(QWidget* window, const char* name)
    {
        auto* control = window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QPushButton* button(QWidget* window, const char* name) { return child<QPushButton>(window, name); }
    static QLineEdit* box(QWidget* window, const char* name) { return child<QLineEdit>(window, name); }
    static QListWidget* list(QWidget* window, const char* name) { return child<QListWidget>(window, name); }

    /// Types into a box as the player does (replacing its text) and clicks a button.
    static void typeAndClick(QWidget* window, const char* boxName, const QString& text, const char* buttonName)
    {
        QLineEdit* edit = box(window, boxName);
        edit->selectAll();
        if (text.isEmpty())
            edit->clear();
        else
            QTest::keyClicks(edit, text);
        button(window, buttonName)->click();
    }

    static QStringList rows(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    /// Selects the row as a click does.
    static void selectRow(QListWidget* list, int row) { list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }

    /// The stored entries of a list, key by key: "Lines", then `<key>1` … for each key name.
    QStringList section(const QString& name, const QStringList& keys, int entries)
    {
        QStringList values { ini(name, "Lines") };
        for (int i = 1; i <= entries; ++i) {
            for (const QString& key : keys)
                values.append(ini(name, key + QString::number(i)));
        }
        return values;
    }

    /// Waits until the window is the active one (the offscreen platform activates at once).
    static bool waitActive(QWidget* window)
    {
        return waitFor([window] { return window && window->isActiveWindow(); });
    }
};

} // namespace lanthorn::testing
