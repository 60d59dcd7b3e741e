// Lets the user drag a container's child about; the child's own widget does the moving.
#pragma once

namespace zentor {

class CDragMover;
class CView;

void SetDraggable(CView* child, bool draggable);

// Null for a view that is not a widget's.
CDragMover* GetDragMover(const CView* child);
bool IsBeingDragged(const CView* child);

}  // namespace zentor
