// The help index: the page titles in page order, to jump to one of them.
// The choice is also left in vars().HelpTopicPosition, which is 0 unless
// the user goes to a topic.
#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace qd::help {

class frmHelpIndex : public QWidget {
    Q_OBJECT
public:
    // Shows the index of `titles` modally over `owner`; the 0-based position
    // of the topic chosen, 0 when the user closed the index without a choice.
    static int choose(const QStringList& titles, QWidget* owner);

    QListWidget* List1 = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdNeverMind = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmHelpIndex(const QStringList& titles, QWidget* owner);
    void goToSelected();
};

}  // namespace qd::help
