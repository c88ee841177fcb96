// The built-in pictures live in the resource objects that qt_add_resources attaches to
// kelmora_pictures; a static library still needs one translation unit of its own.
namespace kelmora::pictures {

extern const char* const kBuiltinPicturesLibrary;
const char* const kBuiltinPicturesLibrary = "kelmora_pictures";

}  // namespace kelmora::pictures
