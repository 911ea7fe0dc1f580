// The name under which this browser chats.

const LONGEST_NICKNAME = 24;
const storedNickname = storedSetting('nickname', 'nickname');
let nickname;

const isNickname = (text) =>
  typeof text === 'string' && codePoints(text) <= LONGEST_NICKNAME && /[^\s\x85\u200b]/.test(text) && !/[\0-\x1f\x7f]/.test(text);

function setNickname(name) {
  nickname = name;
  byId('nickname').textContent = shownText(name);
  storedNickname.write(name);
}

function editNickname(editing) {
  byId('nickname-view').hidden = editing;
  byId('nickname-form').hidden = !editing;
  byId('nickname-input').value = nickname;
  byId(editing ? 'nickname-input' : 'nickname-edit').focus();
}

const guestName = () => `访客 ${10000000 + Math.floor(Math.random() * 90000000)}`;
setNickname([storedNickname.read()].find(isNickname) ?? guestName());

byId('nickname-edit').addEventListener('click', () => editNickname(true));
byId('nickname-cancel').addEventListener('click', () => editNickname(false));
byId('nickname-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const name = byId('nickname-input').value.trim();
  if (!isNickname(name)) return toast(`昵称须为 1–${LONGEST_NICKNAME} 个字符`);
  setNickname(name);
  editNickname(false);
});
