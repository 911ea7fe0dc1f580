// Which panes show: on a wide screen the chat can be folded away, on a narrow one the two take turns.

const workspace = byId('workspace');
const storedExpanded = storedSetting('chat-panel', 'expanded');

function showPane(pane) {
  workspace.dataset.pane = pane;
  for (const name of ['files', 'chat']) byId(`show-${name}`).setAttribute('aria-pressed', name === pane);
}

function expandChat(expanded) {
  workspace.classList.toggle('chat-collapsed', !expanded);
  storedExpanded.write(expanded);
  byId(expanded ? 'chat-collapse' : 'chat-expand').focus();
}

workspace.classList.toggle('chat-collapsed', storedExpanded.read() === false);
byId('show-files').addEventListener('click', () => showPane('files'));
byId('show-chat').addEventListener('click', () => showPane('chat'));
byId('chat-expand').addEventListener('click', () => expandChat(true));
byId('chat-collapse').addEventListener('click', () => expandChat(false));

document.addEventListener('switches', () => {
  workspace.dataset.chatEnabled = switches.chat;
  if (!switches.chat) showPane('files');
});
