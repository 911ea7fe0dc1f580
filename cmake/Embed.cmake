# The script behind vendrel_embed.
set(bytes "")
foreach(input IN LISTS INPUTS)
    file(READ "${input}" hex HEX)
    string(APPEND bytes "${hex}")
endforeach()
string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
file(WRITE "${OUTPUT}" "#include <string_view>
std::string_view ${FUNCTION}()
{
    static constexpr char Bytes[] = \"${bytes}\";
    return {Bytes, sizeof Bytes - 1};
}
")
