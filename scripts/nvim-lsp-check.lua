-- Drives Neovim's built-in LSP client against vrtool lsp on a copy of a
-- game: opens script/opn.txt (Shift_JIS), types an error into a section,
-- waits for its diagnostic, then goes to the definition of ">>prologue".
-- Run by scripts/nvim-lsp-check.sh; prints one line a step and quits with
-- status 0 when every step did what it should.
local vrtool = vim.env.VRTOOL
local game = vim.env.GAME
local function fail(message)
  io.stdout:write('FAIL ' .. message .. '\n')
  vim.cmd('cquit 1')
end
local function say(message) io.stdout:write(message .. '\n') end

vim.o.fileencodings = 'cp932'
vim.cmd('edit ' .. vim.fn.fnameescape(game .. '/script/opn.txt'))
local buf = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = 'vrtool',
  cmd = { vrtool, 'lsp' },
  root_dir = game,
})
if not client_id then fail('the client did not start') end
vim.lsp.buf_attach_client(buf, client_id)
if not vim.wait(10000, function()
  local client = vim.lsp.get_client_by_id(client_id)
  return client ~= nil and client.initialized
end, 50) then fail('the server did not initialize') end
say('initialized')

-- The demo is clean: no error at first.
vim.wait(3000, function() return false end, 100)
local before = #vim.diagnostic.get(buf, { severity = vim.diagnostic.severity.ERROR })
say('errors before: ' .. before)

-- An error typed after the title's header.
local title = vim.fn.search('^\\*\\*title$')
if title == 0 then fail('no **title header') end
vim.api.nvim_buf_set_lines(buf, title, title, false, { '++jump nowhere' })
local found
if not vim.wait(10000, function()
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    if d.code == 'unknown-target' then found = d return true end
  end
  return false
end, 50) then fail('no diagnostic for the typed error') end
say(string.format('diagnostic %d:%d %s [%s]', found.lnum + 1, found.col + 1, found.message, found.code))

-- Go to the definition of a branch's section.
local branch = vim.fn.search('^>>prologue$')
if branch == 0 then fail('no >>prologue line') end
vim.api.nvim_win_set_cursor(0, { branch, 4 })
vim.lsp.buf.definition()
if not vim.wait(10000, function()
  return vim.api.nvim_get_current_line() == '**prologue'
end, 50) then fail('definition did not reach **prologue (at ' .. vim.api.nvim_get_current_line() .. ')') end
say('definition ' .. vim.api.nvim_win_get_cursor(0)[1] .. ': ' .. vim.api.nvim_get_current_line())
say('PASS')
vim.lsp.stop_client(client_id)
vim.wait(2000, function() return vim.lsp.get_client_by_id(client_id) == nil end, 50)
vim.cmd('qall!')
