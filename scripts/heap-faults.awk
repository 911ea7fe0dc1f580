# heap-faults.awk: passes Wine's output through, keeping the heap checker's messages, and ends with status 1 when one of
# them is a fault of ours. Expects WINEDEBUG with err+heap, warn+heap and trace+edit; the edit traces are not shown.
#
# One fault is Wine's own, and only it is left out: the common controls' edit copies a cue banner with _wcsdup and
# frees it with LocalFree, on the process heap that never held it. That happens when a banner is replaced and when the
# edit is destroyed (tests/desktop/heap/CueBanner.cpp shows both with no code of ours). The edit's traces mark those two
# moments, and no code of ours runs inside them.

function thread(line) {
    return substr(line, 1, match(line, /:(trace|warn|err):/) - 1)
}

/:trace:edit:/ {
    if (match($0, /EDIT_WindowProc hwnd [0-9A-Fa-f]+, msg 0x[0-9a-f]+, wparam [0-9a-f]+, lparam [0-9a-f]+/)) {
        split(substr($0, RSTART, RLENGTH), field, /[ ,]+/)
        window = field[3]
        message = field[5]
        freesBanner[thread($0)] = window in cued && (message == "0x1501" || message == "0x82")
        if (message == "0x1501" && field[9] != "0")
            cued[window] = 1
        if (message == "0x82")
            delete cued[window]
    } else if ($0 ~ /EDIT_WindowProc hwnd=/) {
        freesBanner[thread($0)] = 0 # The message has been handled.
    }
    next
}

/^([0-9a-f]+:)+(err|warn):heap:/ {
    if ($0 ~ /: block region not found$/ && freesBanner[thread($0)]) {
        freesBanner[thread($0)] = 0
        ++wines
    } else {
        faults[++count] = $0
    }
}

{ print }

END {
    if (wines)
        printf "Left out %d heap warnings of the edit's cue banner, which are Wine's own.\n", wines
    if (count) {
        printf "Faults of ours that Wine's heap checker found: %d\n", count
        for (i = 1; i <= count; ++i)
            print faults[i]
        exit 1
    }
}
