// Drawing files: where a typed name leads, which kind of file it is, and
// the reading and writing of each kind.
#include "document.h"

#include "dbmain.h"
#include <string.h>

namespace {

// What a user is told about a file the drawing could not be read from or
// written to.
std::string statusText(Acad::ErrorStatus es)
{
    switch (es) {
    case Acad::eFileNotFound:
        return "文件不存在";
    case Acad::eFileAccessErr:
    case Acad::eFileSystemErr:
        return "无法访问文件";
    case Acad::eOutOfMemory:
        return "内存不足";
    case Acad::eOtherObjectsBusy:
        return "图形中有对象处于打开状态";
    default:
        return "文件已损坏或不是图形文件 (错误 " + std::to_string((int)es) + ")";
    }
}

}  // namespace

bool hostcore::fullPath(const std::string& name, std::string& path, std::string& why)
{
    char full[MAX_PATH];
    DWORD n = name.empty() ? 0 : GetFullPathNameA(name.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) {
        why = "文件名无效或太长:“" + name + "”。";
        return false;
    }
    path.assign(full, n);
    return true;
}

std::string hostcore::withDrawingExtension(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".dwg";
    return path;
}

std::unique_ptr<AcDbDatabase> hostcore::newDrawing() { return std::make_unique<AcDbDatabase>(true, false); }

std::unique_ptr<AcDbDatabase> hostcore::readDrawing(const std::string& path, std::string& why)
{
    auto db = std::make_unique<AcDbDatabase>(false, false);
    Acad::ErrorStatus es = db->readDwgFile(path.c_str());
    if (es != Acad::eOk) {
        why = "无法打开图形“" + path + "”: " + statusText(es) + "。";
        return nullptr;
    }
    return db;
}

bool hostcore::writeDrawing(AcDbDatabase* pDb, const std::string& path, std::string& why)
{
    Acad::ErrorStatus es = pDb ? pDb->saveAs(path.c_str()) : Acad::eNullObjectPointer;
    if (es != Acad::eOk) {
        why = "无法保存图形“" + path + "”: " + statusText(es) + "。";
        return false;
    }
    return true;
}
