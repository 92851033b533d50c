/*
 * Pairs each edit class with the Qt widget its constructor creates. Edit() and Memo() cast
 * Widget() without a check, which holds only while the constructors go on passing a QLineEdit and
 * a QPlainTextEdit to the base class.
 */
#pragma once
// TEdit and TMaskEdit (a line), TMemo and TRichEdit (lines).
#include <QLineEdit>
#include <QPlainTextEdit>

#include "VclControl.h"

class TVclEdit : public TVclControl {
public:
  TVclEdit(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  void CaptionChanged() override;
};

class TVclMemo : public TVclControl {
public:
  TVclMemo(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QPlainTextEdit* Memo() const { return static_cast<QPlainTextEdit*>(Widget()); }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  void CaptionChanged() override;
};
