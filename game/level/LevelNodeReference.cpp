/*
 * Stores a whole node record and refreshes three display copies that do not follow later edits to
 * nodeData.
 */
#include "game/level/LevelNodeReference.h"

void LevelNodeReference::SetNodeData(const LevelNode& node) {
    nodeData = node;
    nodeId = node.nodeId;
    nodeName = node.nodeName;
    nodeType = node.nodeType;
}
