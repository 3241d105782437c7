#pragma once

class QWidget;

// Enables or disables a container's controls for editing, as the plant's
// windows do when a record may or may not be changed: every plain text edit
// (QLineEdit) becomes read-only or editable, its enabled state untouched;
// other edits (spin boxes, date edits, memos), buttons, check boxes, radio
// buttons, combo boxes and grids get enabled = enable. Containers are walked
// recursively; a control that is itself handled is not walked into, so the
// edits inside spin boxes and combo boxes are left to their owner.
void HabilitaControles(QWidget *container, bool enable);
