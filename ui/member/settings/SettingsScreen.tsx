import type { ReactNode } from 'react';
import type { Member } from '../../core/api/member';
import { ErrorLine, LoadingNote, Page, SuccessLine } from '../../core/frame/elements';
import { PageHeader } from '../../core/frame/PageHeader';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import { PasswordDialog } from './PasswordDialog';
import { completeness, fieldLabel, shownFields, shownValue, valueText, type Account, type BasicForm } from './rules';
import { TwoStepDialog } from './TwoStepDialog';
import { useSettings } from './useSettings';
import './settings.css';

const FIXED_ROWS: { key: keyof Account & string; label: string; editable?: keyof BasicForm }[] = [
  { key: 'nome', label: 'Nome', editable: 'nome' },
  { key: 'matricula', label: 'Matrícula' },
  { key: 'email', label: 'E-mail', editable: 'email' },
  { key: 'telefone', label: 'Telefone', editable: 'telefone' },
  { key: 'endereco', label: 'Endereço', editable: 'endereco' },
  { key: 'ano_nascimento', label: 'Ano de nascimento' },
  { key: 'unidade', label: 'Unidade' },
  { key: 'funcao', label: 'Função' },
  { key: 'codigo_clube', label: 'Código do clube' },
];

function StatusCard({ icon, label, value, children }: { icon: string; label: string; value: string; children?: ReactNode }) {
  return (
    <div className="panel settings-status">
      <ModuleIcon name={icon} size={20} />
      <div>
        <small>{label}</small>
        <strong>{value}</strong>
        {children}
      </div>
    </div>
  );
}

export function SettingsScreen({ member }: { member: Member | null }) {
  const s = useSettings(member);
  const on = s.account.totp_enabled === true;
  const filled = completeness(s.account);
  const anyBusy = s.busy !== 'none';

  return (
    <Page className="settings-screen">
      <PageHeader
        page="conta"
        title="Configurações"
        description="Seus dados pessoais e as proteções da sua conta em um único lugar."
        member={s.account as Member}
        compact
        meta={
          <>
            <span className="settings-tag">{on ? '2FA ativado' : '2FA desativado'}</span>
            <span className="settings-tag">Conta QUARVO</span>
          </>
        }
      />
      <ErrorLine message={s.error} />
      <SuccessLine message={s.success} onDismiss={s.dismissSuccess} />

      <section className="settings-statusbar" aria-label="Situação da conta">
        <StatusCard icon="perfil" label="Cadastro" value={`${filled}% preenchido`}>
          <span className="settings-meter" aria-hidden="true">
            <span style={{ width: `${filled}%` }} />
          </span>
        </StatusCard>
        <StatusCard icon="acessos" label="Segurança adicional" value={on ? 'Proteção ativa' : 'Proteção básica'} />
        <StatusCard icon="solicitacoes" label="Alterações cadastrais" value="Sujeitas à aprovação" />
      </section>

      <section className="panel settings-panel" aria-label="Configurações de segurança">
        <div className="settings-panel-head">
          <ModuleIcon name="acessos" size={25} />
          <div>
            <span className="eyebrow">PROTEÇÃO DA CONTA</span>
            <h2>Configurações de segurança</h2>
            <p>Controle sua senha e a autenticação em duas etapas.</p>
          </div>
        </div>
        <div className="settings-row">
          <ModuleIcon name="conta" size={22} />
          <div className="settings-row-text">
            <strong>Senha de acesso</strong>
            <small>Recomendamos uma senha exclusiva para o QUARVO.</small>
          </div>
          <button type="button" className="btn btn-ghost" onClick={() => s.setPasswordOpen(true)}>
            Alterar senha
          </button>
        </div>
        <div className="settings-row">
          <ModuleIcon name="acessos" size={22} />
          <div className="settings-row-text">
            <strong>Autenticação em duas etapas</strong>
            <small>{on ? 'Sua conta solicita um código do autenticador.' : 'Adicione uma confirmação extra ao fazer login.'}</small>
          </div>
          <span className={`settings-state${on ? ' on' : ''}`}>{on ? 'Ativada' : 'Desativada'}</span>
          <button
            type="button"
            className="btn btn-ghost"
            disabled={s.busy === 'twostep'}
            onClick={on ? s.openDisable : s.startTwoStep}
          >
            {on ? 'Desativar' : 'Configurar'}
          </button>
        </div>
      </section>

      <section className="panel settings-panel" aria-label="Todos os dados pessoais">
        <div className="settings-panel-head">
          <div>
            <span className="eyebrow">INFORMAÇÕES DO CADASTRO</span>
            <h2>Todos os dados pessoais</h2>
            <p>Confira as informações vinculadas ao seu perfil.</p>
          </div>
          <button type="button" className="btn btn-ghost" onClick={s.toggleEditing}>
            {s.editing ? 'Cancelar edição' : 'Editar dados'}
          </button>
        </div>
        <dl className="settings-grid">
          {FIXED_ROWS.map((row) => (
            <div key={row.key} className="settings-item">
              <dt>{row.label}</dt>
              <dd>
                {s.editing && row.editable ? (
                  <input
                    aria-label={row.label}
                    type={row.editable === 'email' ? 'email' : 'text'}
                    value={s.basic[row.editable]}
                    onChange={(event) => s.setBasic({ ...s.basic, [row.editable as keyof BasicForm]: event.target.value })}
                  />
                ) : (
                  shownValue(s.account[row.key])
                )}
              </dd>
            </div>
          ))}
          {shownFields(s.personal).map((key) => (
            <div key={`dados-${key}`} className="settings-item">
              <dt>{fieldLabel(key)}</dt>
              <dd>
                {s.editing ? (
                  <input
                    aria-label={fieldLabel(key)}
                    type="text"
                    value={valueText(s.personalForm[key])}
                    onChange={(event) => s.setPersonalForm({ ...s.personalForm, [key]: event.target.value })}
                  />
                ) : (
                  shownValue(s.personal[key])
                )}
              </dd>
            </div>
          ))}
        </dl>
        {s.editing && (
          <footer className="settings-edit-footer">
            <p>Alterações nos dados básicos serão enviadas para aprovação da direção.</p>
            <button type="button" className="btn btn-primary" disabled={anyBusy} onClick={s.saveData}>
              {s.busy === 'saving' ? 'Salvando…' : 'Salvar alterações'}
            </button>
          </footer>
        )}
      </section>

      {s.passwordOpen && (
        <PasswordDialog
          form={s.password}
          onChange={s.setPassword}
          busy={s.busy === 'password'}
          error={s.error}
          onClose={() => s.setPasswordOpen(false)}
          onConfirm={s.submitPassword}
        />
      )}
      {s.twoStep.open && (
        <TwoStepDialog
          state={s.twoStep}
          enabled={on}
          busy={s.busy === 'twostep'}
          error={s.error}
          onCode={s.setTwoStepCode}
          onClose={s.closeTwoStep}
          onConfirm={s.confirmTwoStep}
        />
      )}
      {s.busy === 'loading' && <LoadingNote text="Carregando configurações…" />}
    </Page>
  );
}
